#pragma once
// The desktop's analytics client library: every call the tracker makes becomes one JSON line in
// the data folder's analytics.jsonl ({"time", "call", "args"}), written by a background thread
// so that no frame waits for the disk. The file is rotated to analytics.1.jsonl at a size limit.
#include <cstddef>
#include <string>

namespace platform {

class AnalyticsClient {
public:
    // The native class the tracker calls.
    static constexpr const char* kClassName = "com.vettle.larkspurs.tapdb.TapDBClient";
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kRotatedName = "analytics.1.jsonl";
    static constexpr std::size_t kRotateBytes = 1 << 20;

    // Queues LINE for the file in FOLDER.
    static void Append(const std::string& folder, std::string line);
    // Waits until every queued line is written (tests, and the end of the process).
    static void Flush();
};

// Registers the client's native class (done at start; tests call it again).
void InstallAnalyticsClient();

}  // namespace platform
