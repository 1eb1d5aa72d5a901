/*
 * Cuts a joined message into fields and turns away one with too few, so callers can index the
 * result without checking its size.
 */
#include "sdk/ads/AggregationMessage.h"

#include "engine/Log.h"

namespace AggregationAdsSDK {

std::vector<std::string> SplitFields(std::string_view message, std::string_view separator) {
    std::vector<std::string> fields;
    for (;;) {
        const auto at = message.find(separator);
        fields.emplace_back(message.substr(0, at));
        // Without a further separator the substr above has taken the whole rest, so an empty
        // message yields one empty field, never an empty list.
        if (at == std::string_view::npos) return fields;
        message.remove_prefix(at + separator.size());
    }
}

std::optional<std::vector<std::string>> ReadFields(const char* receiver, const char* method, std::string_view message,
                                                   std::string_view separator, std::size_t count) {
    auto fields = SplitFields(message, separator);
    if (fields.size() >= count) return fields;
    engine::LogWarning(std::string("[") + receiver + "]" + method + " dropped: " + std::to_string(fields.size()) +
                       " of its " + std::to_string(count) + " fields in \"" + std::string(message) + "\"");
    return std::nullopt;
}

}  // namespace AggregationAdsSDK
