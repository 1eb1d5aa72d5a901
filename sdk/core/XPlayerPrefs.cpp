/*
 * Puts one process-wide save model behind static calls. Every keyed read or write, and every save,
 * first goes through PreCheckSaveData, which loads the model on first use, so callers need no
 * set-up call. Sets change memory only; the data reaches the disk through Save, which DeleteAll
 * and the app listener also call.
 */
#include "sdk/core/XPlayerPrefs.h"

#include <exception>

#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "sdk/core/XPlayerPrefsAppListener.h"

namespace com::vettle::larkspurs {
namespace {

void OnSaved() {
    engine::Log("XPlayerPref Data saved.");
}

}  // namespace

void XPlayerPrefs::PreCheckSaveData() {
    // The flag goes up only after LoadFromData returns, so a load that throws is tried again, with
    // a new model, on the next call.
    if (loaded_) return;
    // Called for its effect, as the result is dropped: the listener is what saves the store when
    // the app goes to the background.
    XPlayerPrefsAppListener::Instance();
    model_ = std::make_unique<XPlayerPrefsSaveModel>();
    model_->LoadFromData(GetSaveDirectory(), SaveFileName);
    loaded_ = true;
}

void XPlayerPrefs::Init() {
    PreCheckSaveData();
}

std::string XPlayerPrefs::GetSaveDirectory() {
    try {
        engine::NativeObject activity =
            engine::NativeClass(engine::NativeBridge::kPlayerClass).GetStatic<engine::NativeObject>("currentActivity");
        return activity.Call<engine::NativeObject>("getFilesDir").Call<std::string>("getCanonicalPath");
    } catch (const engine::NativeError& e) {
        std::string fallback = engine::fs::Join(engine::Application::persistentDataPath(), "files");
        engine::LogWarning(std::string("[XPlayerPrefs]no files directory from the platform (") + e.what() +
                           "); using " + fallback);
        return fallback;
    }
}

std::string XPlayerPrefs::GetSavePath() {
    return engine::fs::Join(GetSaveDirectory(), SaveFileName);
}

XPlayerPrefsSaveModel& XPlayerPrefs::saveModel() {
    PreCheckSaveData();
    return *model_;
}

// Runs one setter on the loaded model and turns any std::exception, from the load or from the
// setter, into a log line and false. The getters have no such guard, so a load that throws there
// reaches their caller.
template <class Fn>
bool XPlayerPrefs::TrySet(Fn&& set) {
    try {
        PreCheckSaveData();
        set(*model_);
        return true;
    } catch (const std::exception& e) {
        engine::LogError(std::string("[XPlayerPrefs]") + e.what());
        return false;
    }
}

bool XPlayerPrefs::TrySetInt(const std::string& key, std::int32_t value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetInt(key, value); });
}
bool XPlayerPrefs::TrySetFloat(const std::string& key, float value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetFloat(key, value); });
}
bool XPlayerPrefs::TrySetBool(const std::string& key, bool value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetBool(key, value); });
}
bool XPlayerPrefs::TrySetString(const std::string& key, const std::string& value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetString(key, value); });
}
bool XPlayerPrefs::TrySetVector2(const std::string& key, engine::Vec2 value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetVector2(key, value); });
}
bool XPlayerPrefs::TrySetVector3(const std::string& key, engine::Vec3 value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetVector3(key, value); });
}

std::int32_t XPlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    return saveModel().GetInt(key, defaultValue);
}
float XPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return saveModel().GetFloat(key, defaultValue);
}
std::string XPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return saveModel().GetString(key, defaultValue);
}
engine::Vec2 XPlayerPrefs::GetVector2(const std::string& key, engine::Vec2 defaultValue) {
    return saveModel().GetVector2(key, defaultValue);
}
engine::Vec3 XPlayerPrefs::GetVector3(const std::string& key, engine::Vec3 defaultValue) {
    return saveModel().GetVector3(key, defaultValue);
}

bool XPlayerPrefs::HasKey(const std::string& key) {
    return saveModel().HasKey(key);
}
void XPlayerPrefs::DeleteKey(const std::string& key) {
    saveModel().RemoveKey(key);
}

void XPlayerPrefs::DeleteAll() {
    // Once the save succeeds, the backup holds the empty store too, so deleted values cannot
    // return from it.
    saveModel().DeleteAll();
    Save();
}

void XPlayerPrefs::Save() {
    // A failed write is logged by the model, not reported here. OnSaved also runs when the content
    // turned out unchanged, so its log line does not prove a write.
    saveModel().Save(GetSaveDirectory(), SaveFileName, OnSaved);
}

// Unsaved changes are lost with the model, and a reference taken earlier from saveModel() dangles
// afterwards.
void XPlayerPrefs::Reset() {
    loaded_ = false;
    model_.reset();
}

}  // namespace com::vettle::larkspurs
