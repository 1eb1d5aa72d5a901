#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogLine> lines;
    std::FILE* file = nullptr;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "Warning: ";
        case LogLevel::Error: return "Error: ";
        default: return "";
    }
}

void Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.push_back({level, std::string(text)});
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
        std::fflush(s.file);
    }
}

}  // namespace

void Log(std::string_view text) { Write(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { Write(LogLevel::Error, text); }

namespace logging {

void OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        std::fprintf(stderr, "Error: cannot open the log file %s\n", path.c_str());
        return;
    }
    for (auto& line : s.lines) std::fprintf(s.file, "%s%s\n", Prefix(line.level), line.text.c_str());
    std::fflush(s.file);
}

void CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

const std::vector<LogLine>& Captured() { return State().lines; }

void ClearCaptured() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

bool Contains(std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (auto& line : s.lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

void SetEcho(bool on) { State().echo = on; }

}  // namespace logging
}  // namespace engine
