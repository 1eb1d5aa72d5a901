/*
 * Registers a native class whose calls each become one JSON line, with time, call name and
 * arguments, appended to a file in the game's data folder. The calling thread checks the call and
 * builds the line; a single background thread takes lines from a queue and does the writing, so
 * the game does not wait for the disk. Where threads cannot be started the caller writes the line
 * itself. Failed writes are noted under the shared mutex and logged by the next Append or Flush.
 */
#include "platform/desktop/AnalyticsClient.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"

namespace platform {

namespace {

using engine::NativeArgs;
using engine::NativeValue;

// One writer thread for the process; it drains the queue and stops when the process ends.
class Writer {
public:
    // Run returns only once the queue is empty, so the join waits for the lines still queued.
    // Without it, destroying a running std::thread would end the process.
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Append(std::string folder, std::string line) {
        {
            std::lock_guard lock(mutex_);
            // The thread starts with the first line, when all members it uses are constructed.
            // After one failed start inline_ stays set and no other is tried.
            if (!thread_.joinable() && !inline_) {
                try {
                    thread_ = std::thread([this] { Run(); });
                } catch (const std::system_error&) {
                    inline_ = true;  // no threads here (a browser page): lines are written at once
                }
            }
            if (inline_) {
                if (std::string failure = Write({folder, line}); !failure.empty() && failure_.empty()) failure_ = failure;
            } else {
                queue_.push_back({std::move(folder), std::move(line)});
            }
        }
        wake_.notify_all();
        // Mostly reports on earlier lines, as this one may still be in the queue.
        ReportFailure();
    }

    void Flush() {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: the last line has already left it while it is being
        // written. Without a thread the queue stays empty and this returns at once.
        idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
        lock.unlock();
        ReportFailure();
    }

private:
    struct Entry {
        std::string folder, line;
    };

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, with nothing left to write
            Entry entry = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the pop, so Flush cannot see an empty queue and no
            // writing in between.
            writing_ = true;
            // Released for the disk write, so that Append can queue lines meanwhile.
            lock.unlock();
            std::string failure = Write(entry);
            lock.lock();
            writing_ = false;
            // A disk that takes no writes is reported once, and again when writing works again.
            if (!failure.empty()) {
                // A line that fails is not put back. Three failures and then a success give one
                // error and one "writing again after 3 failed writes".
                if (failedWrites_++ == 0) failure_ = failure + "; events are dropped until a write succeeds";
            } else if (failedWrites_ > 0) {
                recovered_ = "writing again after " + std::to_string(failedWrites_) + " failed writes";
                failedWrites_ = 0;
            }
            if (queue_.empty()) idle_.notify_all();
        }
    }

    static std::string Write(const Entry& entry) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path file = fs::path(entry.folder) / AnalyticsClient::kFileName;
        // For a missing file file_size sets ec and returns the largest value, so the !ec test is
        // what prevents a rename there. The rename replaces the previous rotated file, and if it
        // fails the line still goes to the current one.
        if (fs::file_size(file, ec) >= AnalyticsClient::kRotateBytes && !ec)
            fs::rename(file, fs::path(entry.folder) / AnalyticsClient::kRotatedName, ec);
        std::ofstream out(file, std::ios::app | std::ios::binary);
        if (out) out << entry.line << '\n';
        if (!out) return "cannot write " + file.string();
        return {};
    }

    // Failures are found on the writer thread and logged from the caller's (the main) thread.
    void ReportFailure() {
        std::string failure, recovered;
        {
            std::lock_guard lock(mutex_);
            // Swapped out under the lock and logged after it, so each message is logged once and
            // logging does not hold up the writer.
            std::swap(failure, failure_);
            std::swap(recovered, recovered_);
        }
        if (!failure.empty()) engine::LogError("[AnalyticsClient]" + failure);
        if (!recovered.empty()) engine::Log("[AnalyticsClient]" + recovered);
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Entry> queue_;
    bool inline_ = false;
    std::thread thread_;
    bool stopping_ = false;
    bool writing_ = false;
    std::string failure_, recovered_;
    int failedWrites_ = 0;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

std::string Now() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

// Keeps the order of the arguments; a value that is not an int, bool or string becomes null, so
// the later ones keep their positions.
nlohmann::json ArgsJson(const NativeArgs& args) {
    nlohmann::json out = nlohmann::json::array();
    for (const NativeValue& value : args) {
        if (auto* i = std::get_if<int>(&value))
            out.push_back(*i);
        else if (auto* b = std::get_if<bool>(&value))
            out.push_back(*b);
        else if (auto* s = std::get_if<std::string>(&value))
            out.push_back(*s);
        else
            out.push_back(nullptr);
    }
    return out;
}

// Each call of the library, with the number of arguments it takes.
constexpr std::pair<const char*, std::size_t> kCalls[] = {
    {"onStart", 4},         {"setUser", 5},         {"setServer", 1},    {"onStop", 0},
    {"onChargeRequest", 6}, {"onChargeSuccess", 1}, {"onChargeFail", 2}, {"onChargeOnlySuccess", 6},
};

}  // namespace

void AnalyticsClient::Append(const std::string& folder, std::string line) {
    TheWriter().Append(folder, std::move(line));
}

void AnalyticsClient::Flush() {
    TheWriter().Flush();
}

void InstallAnalyticsClient() {
    engine::NativeClassDef def;
    def.name = AnalyticsClient::kClassName;
    for (auto [call, arity] : kCalls) {
        def.statics[call] = [call = std::string(call), arity = arity](const NativeArgs& args) {
            // A wrong number of arguments throws before anything is written, and the error names
            // the call with both counts.
            if (args.size() != arity)
                throw engine::NativeError(call + " takes " + std::to_string(arity) + " arguments, not " +
                                          std::to_string(args.size()));
            const std::string& folder = engine::Application::persistentDataPath();
            // With an empty folder the path would be the bare file name, and the line would land
            // in the working directory.
            if (folder.empty())
                throw engine::NativeError("no data folder for " + std::string(AnalyticsClient::kFileName));
            nlohmann::json line = {{"time", Now()}, {"call", call}, {"args", ArgsJson(args)}};
            // Texts that are not UTF-8 are kept readable rather than losing the whole line.
            AnalyticsClient::Append(folder, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            return NativeValue();
        };
    }
    engine::NativeBridge::RegisterClass(std::move(def));
}

namespace {
// The comma expression installs the class during static initialization, so no other code has to
// call it.
[[maybe_unused]] const bool kRegistered = (InstallAnalyticsClient(), true);
}

}  // namespace platform
