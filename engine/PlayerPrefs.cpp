#include "engine/PlayerPrefs.h"

#include <algorithm>
#include <chrono>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
using Json = nlohmann::json;

constexpr const char* kSections[] = {"int", "float", "string"};

// Deepest nesting a file may hold. Every entry the store makes is two levels deep; anything much
// deeper is damage, and copying or writing a tree thousands of levels deep overflows the stack.
constexpr int kMaxDepth = 256;

struct Store {
    std::string path;  // empty: in memory only
    std::map<std::string, Value> entries;
    Json otherSections = Json::object();  // sections this store does not know, written back as read
    bool dirty = false;
    bool unreadable = false;  // could not be read, or may not be written: never written over
    std::vector<std::string> dropped;  // keys of the entries dropped when the file was read
    // Failed writes: logged once, then retried at growing intervals until one succeeds.
    int failedWrites = 0;
    long nextTryFrame = 0;
    long nextDueFrame = 0;  // the frame's flush writes no earlier than this
};

constexpr double kFramesPerSecond = 60;
constexpr double kWriteShare = 20;  // frames waited per frame's worth of writing
constexpr std::size_t kLongStoreBytes = 256 * 1024;

Store& S() {
    static Store store;
    return store;
}

// Keeps a damaged file aside under a name that does not overwrite an earlier one.
std::string AsideName(const std::string& path) {
    std::string target = path + ".damaged";
    for (int i = 1; fs::Exists(target); ++i) target = path + ".damaged." + std::to_string(i);
    return target;
}

void SetAside(const std::string& path, const std::string& why) {
    std::string target = AsideName(path);
    if (fs::Rename(path, target))
        LogError("PlayerPrefs: " + path + " is damaged (" + why + "); kept as " + target + ", starting empty");
    else
        LogError("PlayerPrefs: " + path + " is damaged (" + why + ") and could not be moved aside");
}

// A copy of a file that was read only in part, before the next write replaces it.
void KeepCopy(const std::string& path, const std::string& text) {
    std::string target = AsideName(path);
    if (fs::WriteAtomic(target, text))
        LogWarning("PlayerPrefs: the file as it was is kept as " + target);
    else
        LogError("PlayerPrefs: could not keep a copy of " + path + " as " + target);
}

// Each byte that does not begin a well-formed UTF-8 sequence becomes U+FFFD, so that every
// string stored is one the file can hold and give back unchanged.
std::string ValidUtf8(const std::string& s) {
    auto cont = [&](std::size_t i) { return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; };
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        if (c < 0x80)
            n = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            n = cont(i + 1) ? 2 : 0;
        else if (c >= 0xE0 && c <= 0xEF) {
            unsigned char d = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
            bool ok = cont(i + 1) && cont(i + 2) && !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0);
            n = ok ? 3 : 0;
        } else if (c >= 0xF0 && c <= 0xF4) {
            unsigned char d = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
            bool ok =
                cont(i + 1) && cont(i + 2) && cont(i + 3) && !(c == 0xF0 && d < 0x90) && !(c == 0xF4 && d >= 0x90);
            n = ok ? 4 : 0;
        }
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(s, i, n);
            i += n;
        }
    }
    return out;
}

// Why V cannot be an entry of SECTION, or "" when it can. Only values that write back as they
// were read are taken: 32-bit integers, finite numbers within float range, strings.
std::string Refusal(const std::string& section, const Json& v) {
    if (section == "int") {
        if (!v.is_number_integer()) return "not an integer";
        bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::uint64_t(INT32_MAX)
                                           : v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
        return fits ? "" : "beyond 32 bits";
    }
    if (section == "float") {
        if (!v.is_number()) return "not a number";
        double d = v.get<double>();
        return std::isfinite(d) && std::fabs(d) <= double(FLT_MAX) ? "" : "beyond the range of a float";
    }
    return v.is_string() ? "" : "not a string";
}

Value Take(const std::string& section, const Json& v) {
    if (section == "int") return v.get<int>();
    if (section == "float") return v.get<float>();
    return ValidUtf8(v.get<std::string>());
}

// Reads every entry that is valid and drops the others, each with a warning naming it. Returns
// false when the text is not a JSON object at all (the file is then damaged as a whole).
bool Parse(const std::string& path, const std::string& text, Store& s, bool& partial) {
    // The parser itself keeps its own stack; values nested too deep are discarded as they are
    // read (never built), and the section or entry holding them is remembered to be dropped.
    std::string readingSection, readingKey;
    std::set<std::pair<std::string, std::string>> tooDeep;  // (section, key within it, or "")
    auto limitDepth = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key && depth == 1) {
            readingSection = parsed.get<std::string>();
            readingKey.clear();
        } else if (event == Json::parse_event_t::key && depth == 2) {
            readingKey = parsed.get<std::string>();
        } else if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
                   depth >= kMaxDepth) {
            tooDeep.insert({readingSection, readingKey});
            return false;
        }
        return true;
    };
    auto doc = Json::parse(text, limitDepth, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    auto drop = [&](const std::string& what, const std::string& why) {
        LogWarning("PlayerPrefs: dropped " + what + " of " + path + ": " + why);
        partial = true;
    };
    const std::string deep = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    for (auto& [section, entries] : doc.items()) {
        bool known = std::find(std::begin(kSections), std::end(kSections), section) != std::end(kSections);
        if (!known) {
            bool holdsTooDeep =
                std::any_of(tooDeep.begin(), tooDeep.end(), [&, &name = section](auto& e) { return e.first == name; });
            if (holdsTooDeep)
                drop("the section \"" + section + "\"", deep);
            else
                s.otherSections[section] = entries;
            continue;
        }
        if (!entries.is_object()) {
            drop("the section \"" + section + "\"", "not an object");
            continue;
        }
        for (auto& [key, v] : entries.items()) {
            if (tooDeep.count({section, key})) {
                drop("\"" + key + "\" under \"" + section + "\"", deep);
                s.dropped.push_back(key);
                continue;
            }
            std::string why = Refusal(section, v);
            if (why.empty())
                s.entries[ValidUtf8(key)] = Take(section, v);
            else {
                drop("\"" + key + "\" under \"" + section + "\"",
                     why + " (" + v.dump(-1, ' ', false, Json::error_handler_t::replace) + ")");
                s.dropped.push_back(key);
            }
        }
    }
    return true;
}

std::string Serialize(const Store& s) {
    Json doc = s.otherSections;
    for (auto* section : kSections) doc[section] = Json::object();
    for (auto& [key, v] : s.entries) {
        if (auto* i = std::get_if<int>(&v))
            doc["int"][key] = *i;
        else if (auto* f = std::get_if<float>(&v))
            doc["float"][key] = *f;
        else
            doc["string"][key] = std::get<std::string>(v);
    }
    // Entries are valid UTF-8 already; sections kept from the file may not be.
    return doc.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

template <class T>
const T* Get(const std::string& key) {
    auto& s = S();
    auto it = s.entries.find(key);
    return it == s.entries.end() ? nullptr : std::get_if<T>(&it->second);
}

void Put(const std::string& key, Value v) {
    auto& s = S();
    std::string name = ValidUtf8(key);
    auto it = s.entries.find(name);
    if (it != s.entries.end() && it->second == v) return;
    s.entries[name] = std::move(v);
    s.dirty = true;
}

// What a write of TEXT that took SECONDS did to the store: a failure is logged once and retried
// at growing intervals, the next success logged again.
bool Written(Store& s, bool written, std::size_t size, double seconds) {
    // A long store (far beyond what a game keeps) is written at the frame's flush at most one
    // frame's worth of writing in twenty, so it cannot cost frame after frame; a pause or a quit
    // still writes at once. A store of normal size is written at the end of every frame that
    // changed it.
    if (size > kLongStoreBytes)
        s.nextDueFrame = Time::frameCount() + static_cast<long>(seconds * kFramesPerSecond * kWriteShare);
    if (written) {
        if (s.failedWrites > 0)
            Log("PlayerPrefs: wrote " + s.path + " again after " + std::to_string(s.failedWrites) + " failed tries");
        s.failedWrites = 0;
        return true;
    }
    s.dirty = true;
    if (s.failedWrites == 0)
        LogError("PlayerPrefs: could not write " + s.path + "; the changes stay in memory and are retried");
    ++s.failedWrites;
    // Half a second after the first failure, doubling up to half a minute (at 60 frames a second).
    s.nextTryFrame = Time::frameCount() + (30L << std::min(s.failedWrites - 1, 6));
    return false;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

bool Write(Store& s) {
    const auto started = std::chrono::steady_clock::now();
    const std::string text = Serialize(s);
    s.dirty = false;
    const bool written = fs::WriteAtomic(s.path, text);
    return Written(s, written, text.size(), Seconds(started));
}

// The frame's flush, when writes go to a thread of their own: one write at a time, its outcome
// taken by the next flush or Save.
struct Background {
    bool enabled = false;
    std::thread writer;
    std::mutex mutex;
    bool done = false;  // the writer finished; its outcome below
    bool written = false;
    std::size_t size = 0;
    double seconds = 0;

    ~Background() {
        if (writer.joinable()) writer.join();
    }
};

Background& B() {
    static Background background;
    return background;
}

bool WriteInFlight() {
    auto& b = B();
    if (!b.writer.joinable()) return false;
    std::lock_guard lock(b.mutex);
    return !b.done;
}

// Waits for the write under way, if any, and gives its outcome to the store.
void FinishBackgroundWrite(Store& s) {
    auto& b = B();
    if (!b.writer.joinable()) return;
    b.writer.join();
    Written(s, b.written, b.size, b.seconds);
}

// False when no thread could be started: the caller writes at once.
bool StartBackgroundWrite(Store& s) {
    auto& b = B();
    auto text = std::make_shared<const std::string>(Serialize(s));
    b.done = false;
    b.size = text->size();
    try {
        b.writer = std::thread([path = s.path, text] {
            const auto started = std::chrono::steady_clock::now();
            const bool written = fs::WriteAtomic(path, *text);
            auto& outcome = B();
            std::lock_guard lock(outcome.mutex);
            outcome.written = written;
            outcome.seconds = Seconds(started);
            outcome.done = true;
        });
    } catch (const std::system_error&) {
        return false;
    }
    s.dirty = false;
    return true;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto* v = Get<int>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto* v = Get<float>(key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto* v = Get<std::string>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Put(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        LogWarning("PlayerPrefs: SetFloat(\"" + key + "\", " + std::to_string(value) +
                   ") refused: only finite numbers can be stored");
        return;
    }
    Put(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Put(key, ValidUtf8(value));
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return S().entries.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (S().entries.erase(key)) S().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    auto& s = S();
    if (s.entries.empty()) return;
    s.entries.clear();
    s.dirty = true;
}

bool PlayerPrefs::Save(SaveWhen when) {
    auto& s = S();
    const bool background = B().enabled && when == SaveWhen::Due;
    if (background && WriteInFlight()) return false;  // the next flush writes what changed meanwhile
    FinishBackgroundWrite(s);
    if (!s.dirty) return true;
    if (s.path.empty()) {
        s.dirty = false;
        return true;
    }
    if (s.unreadable) return false;
    if (when == SaveWhen::Due && s.failedWrites > 0 && Time::frameCount() < s.nextTryFrame) return false;
    if (when == SaveWhen::Due && Time::frameCount() < s.nextDueFrame) return false;
    if (background && StartBackgroundWrite(s)) return true;
    return Write(s);
}

void PlayerPrefs::SetBackgroundWrites(bool enabled) {
    FinishBackgroundWrite(S());
    B().enabled = enabled;
}

void PlayerPrefs::Open(const std::string& filePath, Access access) {
    auto& s = S();
    FinishBackgroundWrite(s);
    s = Store{};
    s.path = filePath;
    if (filePath.empty()) return;
    if (access == Access::ReadOnly) {
        s.unreadable = true;  // read below as always, never written
        Log("PlayerPrefs: " + filePath + " is read only; nothing is saved this time");
    }
    fs::ReadError why;
    auto text = fs::ReadText(filePath, &why);
    if (!text) {
        if (why.kind == fs::ReadError::Missing) return;  // first run
        s.unreadable = true;
        LogError("PlayerPrefs: " + filePath + " " + why.message +
                 "; playing with the defaults, and it is left as it is (nothing is saved over it)");
        return;
    }
    bool partial = false;
    if (!Parse(filePath, *text, s, partial)) {
        s.entries.clear();
        s.otherSections = Json::object();
        SetAside(filePath, "not a JSON object");
        return;
    }
    if (partial) KeepCopy(filePath, *text);
}

void PlayerPrefs::Close() {
    Save();
    S() = Store{};
}

const std::vector<std::string>& PlayerPrefs::DroppedKeys() {
    return S().dropped;
}

bool PlayerPrefs::IsDirty() {
    return S().dirty;
}

}  // namespace engine
