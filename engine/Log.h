#pragma once
// Logging: every line goes to stderr, to log.txt in the data folder (once one is set) and to an
// in-memory list that tests and automation scripts search. The list keeps the latest 10,000 to
// 20,000 lines; log.txt moves to log.1.txt (replacing an older one) once it passes 4 MB.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

namespace logging {
// Starts appending to FILE (log.txt in the data folder). Lines logged before are written first.
void OpenFile(const std::string& path);
void CloseFile();
// Lines kept in memory since start (or since ClearCaptured), oldest first, the oldest dropped
// once there are many.
const std::vector<LogLine>& Captured();
void ClearCaptured();
// True when any captured line contains TEXT.
bool Contains(std::string_view text);
// stderr echo on or off (tests turn it off to keep output readable).
void SetEcho(bool on);
}  // namespace logging

}  // namespace engine
