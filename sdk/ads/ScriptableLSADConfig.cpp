/*
 * Reads the ad configuration from two separate build texts. FromText starts from the default
 * platforms and overwrites those the asset names; a single bad platform value rejects the whole
 * asset, so no half-read configuration is returned. The identifiers are not part of that step:
 * LoadConfigureJson has to run on the resulting object before GetAdConfigureID can find anything.
 * A successful identifier load replaces the whole map rather than merging into it.
 */
#include "sdk/ads/ScriptableLSADConfig.h"

#include <charconv>
#include <span>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "sdk/ads/LSAdNetworks.h"
#include "sdk/core/CaseInsensitiveMap.h"
#include "sdk/core/FrameworkUtils.h"
#include "sdk/core/Json.h"

namespace com::vettle::larkspurs {
namespace {

// A platform written by name ("LSADSDK") or by number (1). Unknown names are an error; unknown
// numbers are kept, and the ad manager serves them with the stub.
template <class E>
bool ReadPlatform(const json::Value& v, std::span<const std::pair<const char*, E>> names, E& out,
                  std::string& error) {
    if (v.kind == json::Value::Kind::Integer) {
        int n = 0;
        auto [end, ec] = std::from_chars(v.text.data(), v.text.data() + v.text.size(), n);
        // Both checks are needed: ec reports a number too large for int, such as 99999999999, and
        // the end pointer shows whether the whole text was consumed.
        if (ec != std::errc() || end != v.text.data() + v.text.size()) {
            error = "platform number out of range: " + v.text;
            return false;
        }
        // An enum class has int as its underlying type by default, so the cast is well defined
        // even for a number that has no enumerator.
        out = static_cast<E>(n);
        return true;
    }
    if (v.kind == json::Value::Kind::String) {
        for (auto& [name, value] : names)
            if (v.text == name) {
                out = value;
                return true;
            }
        error = "unknown platform \"" + v.text + "\"";
        return false;
    }
    error = std::string("a platform is a name or a number, found ") + v.KindName();
    return false;
}

}  // namespace

std::shared_ptr<ScriptableLSADConfig> ScriptableLSADConfig::FromText(std::string_view text, std::string& error) {
    using A = E_AndroidAdPlatform;
    using I = E_IOSAdPlatform;
    // The Android fields choose among the networks of the build's list.
    std::vector<std::pair<const char*, A>> android;
    // A platform name is accepted only if this list has it, while a number is not checked against
    // the list.
    for (const LSAdNetwork& n : LSAdNetworks()) android.emplace_back(n.name, static_cast<A>(n.platform));
    const std::vector<std::pair<const char*, I>> ios{
        {"NONE", I::NONE}, {"MOBGI", I::MOBGI}, {"GOOGLE_ADMOB", I::GOOGLE_ADMOB}};
    json::Value doc;
    try {
        doc = json::Parse(json::StripByteOrderMarks(text));
    } catch (const json::JsonException& e) {
        error = e.what();
        return nullptr;
    }
    if (doc.kind != json::Value::Kind::Object) {
        error = "the configuration is not a JSON object";
        return nullptr;
    }
    auto config = std::make_shared<ScriptableLSADConfig>();
    // Member names are matched with exact case, and unknown ones are ignored because ok stays
    // true. If a name occurs twice among the members, the later value wins.
    for (const json::Member& m : doc.members) {
        bool ok = true;
        if (m.name == "AndroidBannerPlatform")
            ok = ReadPlatform<A>(m.value, android, config->AndroidBannerPlatform, error);
        else if (m.name == "AndroidInstPlatform")
            ok = ReadPlatform<A>(m.value, android, config->AndroidInstPlatform, error);
        else if (m.name == "AndroidVideoPlatform")
            ok = ReadPlatform<A>(m.value, android, config->AndroidVideoPlatform, error);
        else if (m.name == "IOSBannerPlatform")
            ok = ReadPlatform<I>(m.value, ios, config->IOSBannerPlatform, error);
        else if (m.name == "IOSInstPlatform")
            ok = ReadPlatform<I>(m.value, ios, config->IOSInstPlatform, error);
        else if (m.name == "IOSVideoAdPlatform")
            ok = ReadPlatform<I>(m.value, ios, config->IOSVideoAdPlatform, error);
        if (!ok) {
            // The field name is put in front so the log shows which member failed, for example
            // `IOSInstPlatform: unknown platform "LSADSDK"`, as that name is not in the iOS list.
            error = m.name + ": " + error;
            return nullptr;
        }
    }
    return config;
}

std::shared_ptr<ScriptableLSADConfig> ScriptableLSADConfig::LoadFromResource(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    // A missing asset returns null without a log line here; only a text that cannot be read as a
    // configuration is logged.
    if (!text) return nullptr;
    std::string error;
    auto config = FromText(*text, error);
    if (!config) engine::LogError("[ScriptableLSADConfig]" + path + " is not an ad configuration: " + error);
    return config;
}

void ScriptableLSADConfig::LoadConfigureJson() {
    auto text = engine::Resources::LoadText(kLocalDataPath);
    if (!text) return;
    LoadConfigureJsonText(*text);
}

void ScriptableLSADConfig::LoadConfigureJsonText(std::string_view text) {
    try {
        auto ids = FrameworkUtils::JsonDeserialize<std::map<std::string, std::string>>(text);
        // Thrown so that an empty result takes the same path as malformed text: it is logged below
        // and the old identifiers stay. The map is assigned only after this check.
        if (!ids) throw json::JsonException("the identifier data is empty");
        AdConfigureIDs_ = std::move(*ids);
    } catch (const json::JsonException& e) {
        engine::LogError(e.what());
    }
}

std::optional<std::string> ScriptableLSADConfig::GetAdConfigureID(std::string_view key) const {
    // The map itself is ordered with regard to case, so a lookup by find would miss other
    // spellings; hence the scan over folded keys. If two keys differ only in case, the first in
    // map order wins: "ADMOB.appid" comes before "admob.appid", as capitals sort first.
    const std::string wanted = FoldCase(key);
    for (auto& [k, value] : AdConfigureIDs_)
        if (FoldCase(k) == wanted) return value;
    return std::nullopt;
}

}  // namespace com::vettle::larkspurs
