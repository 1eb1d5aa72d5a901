#pragma once
// The result messages of the aggregation ad SDK: one string whose fields are joined by "<&&>"
// (or by "," for the interstitial and video state messages).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace AggregationAdsSDK {

constexpr std::string_view kFieldSeparator = "<&&>";
constexpr std::string_view kStateSeparator = ",";

// MESSAGE cut at every SEPARATOR; empty fields are kept ("a<&&>" is "a" and "").
std::vector<std::string> SplitFields(std::string_view message, std::string_view separator);

// The fields of METHOD's MESSAGE when it has at least COUNT of them. With fewer the message is
// malformed: it is logged as "[RECEIVER]METHOD dropped: ..." and none is returned.
std::optional<std::vector<std::string>> ReadFields(const char* receiver, const char* method, std::string_view message,
                                                   std::string_view separator, std::size_t count);

}  // namespace AggregationAdsSDK
