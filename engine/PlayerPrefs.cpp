#include "engine/PlayerPrefs.h"

#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    std::string path;  // empty: in memory only
    std::map<std::string, Value> entries;
    bool dirty = false;
};

Store& S() {
    static Store store;
    return store;
}

// Keeps a damaged file aside under a name that does not overwrite an earlier one.
void SetAside(const std::string& path) {
    std::string target = path + ".damaged";
    for (int i = 1; fs::Exists(target); ++i) target = path + ".damaged." + std::to_string(i);
    if (fs::Rename(path, target)) LogError("PlayerPrefs: " + path + " is damaged; kept as " + target + ", starting empty");
    else LogError("PlayerPrefs: " + path + " is damaged and could not be moved aside");
}

bool Parse(const std::string& text, std::map<std::string, Value>& out) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    for (auto& [section, kind] : {std::pair{"int", 0}, std::pair{"float", 1}, std::pair{"string", 2}}) {
        if (!doc.contains(section)) continue;
        auto& entries = doc[section];
        if (!entries.is_object()) return false;
        for (auto& [key, v] : entries.items()) {
            if (kind == 0 && v.is_number_integer()) out[key] = v.get<int>();
            else if (kind == 1 && v.is_number()) out[key] = v.get<float>();
            else if (kind == 2 && v.is_string()) out[key] = v.get<std::string>();
            else return false;
        }
    }
    return true;
}

std::string Serialize(const std::map<std::string, Value>& entries) {
    nlohmann::json doc{{"int", nlohmann::json::object()}, {"float", nlohmann::json::object()}, {"string", nlohmann::json::object()}};
    for (auto& [key, v] : entries) {
        if (auto* i = std::get_if<int>(&v)) doc["int"][key] = *i;
        else if (auto* f = std::get_if<float>(&v)) doc["float"][key] = *f;
        else doc["string"][key] = std::get<std::string>(v);
    }
    return doc.dump(1) + "\n";
}

template <class T>
const T* Get(const std::string& key) {
    auto& s = S();
    auto it = s.entries.find(key);
    return it == s.entries.end() ? nullptr : std::get_if<T>(&it->second);
}

void Put(const std::string& key, Value v) {
    auto& s = S();
    auto it = s.entries.find(key);
    if (it != s.entries.end() && it->second == v) return;
    s.entries[key] = std::move(v);
    s.dirty = true;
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

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return S().entries.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (S().entries.erase(key)) S().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    auto& s = S();
    if (s.entries.empty()) return;
    s.entries.clear();
    s.dirty = true;
}

bool PlayerPrefs::Save() {
    auto& s = S();
    if (!s.dirty) return true;
    if (s.path.empty()) {
        s.dirty = false;
        return true;
    }
    if (!fs::WriteAtomic(s.path, Serialize(s.entries))) {
        LogError("PlayerPrefs: could not write " + s.path + "; the changes stay in memory and are retried");
        return false;
    }
    s.dirty = false;
    return true;
}

void PlayerPrefs::Open(const std::string& filePath) {
    auto& s = S();
    s = Store{};
    s.path = filePath;
    auto text = fs::ReadText(filePath);
    if (!text) return;  // first run
    std::map<std::string, Value> entries;
    if (!Parse(*text, entries)) {
        SetAside(filePath);
        return;
    }
    s.entries = std::move(entries);
}

void PlayerPrefs::Close() {
    Save();
    S() = Store{};
}

bool PlayerPrefs::IsDirty() { return S().dirty; }

}  // namespace engine
