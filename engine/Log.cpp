/*
 * Writes each line to memory, to stderr while echo is on, and to the log file while one is open.
 * Write does all three under one mutex, so lines from several threads keep the same order
 * everywhere. OpenFile replays the lines in memory into the file, and the file is rotated by size
 * both when opened and while being written.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/FileSystem.h"

namespace engine {
namespace {

// Lines kept in memory: past the limit the oldest half goes.
constexpr std::size_t kMaxCapturedLines = 20000;
// log.txt is moved to log.1.txt (replacing an older one) once it passes this size.
constexpr long kMaxLogFileBytes = 4L << 20;

struct LogState {
    std::mutex mutex;
    std::vector<LogLine> lines;
    std::FILE* file = nullptr;
    std::string path;
    long fileBytes = 0;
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

// The rotated name of log.txt: log.1.txt.
std::string RotatedName(const std::string& path) {
    // "data/log.txt" becomes "data/log.1.txt". In "my.dir/log" the last dot belongs to the folder,
    // so ".1" goes at the end.
    auto dot = path.rfind('.');
    auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".1";
    return path.substr(0, dot) + ".1" + path.substr(dot);
}

// Opens S.path for appending, first moving it aside when it is already past the size limit.
void OpenLocked(LogState& s) {
    // The caller holds the mutex, which is not recursive, so nothing called from here may log.
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(s.path.c_str(), "a");
    if (s.file && std::ftell(s.file) >= kMaxLogFileBytes) {
        std::fclose(s.file);
        fs::Rename(s.path, RotatedName(s.path));
        s.file = std::fopen(s.path.c_str(), "a");
    }
    s.fileBytes = s.file ? std::ftell(s.file) : 0;
}

void WriteToFile(LogState& s, LogLevel level, std::string_view text) {
    if (!s.file) return;
    // The length is passed explicitly because a string_view need not end in a null character.
    int n = std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
    // Flushed per line, so lines already written survive a crash of the process.
    std::fflush(s.file);
    if (n > 0) s.fileBytes += n;
    // Reopening finds the file over the limit and rotates it.
    if (s.fileBytes >= kMaxLogFileBytes) OpenLocked(s);
}

void Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // At 20,000 lines the oldest 10,000 go in one erase, so the costly shift happens rarely.
    if (s.lines.size() >= kMaxCapturedLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCapturedLines / 2);
    s.lines.push_back({level, std::string(text)});
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
    WriteToFile(s, level, text);
}

}  // namespace

void Log(std::string_view text) { Write(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { Write(LogLevel::Error, text); }

namespace logging {

void OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.path = path;
    OpenLocked(s);
    if (!s.file) {
        std::fprintf(stderr, "Error: cannot open the log file %s\n", path.c_str());
        return;
    }
    for (auto& line : s.lines) WriteToFile(s, line.level, line.text);
}

void CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Null makes WriteToFile skip the file and keeps OpenLocked from closing it twice.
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
