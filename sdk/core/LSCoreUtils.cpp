#include "sdk/core/LSCoreUtils.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "sdk/core/Md5.h"

namespace com::vettle::larkspurs {
namespace {

using engine::NativeClass;
using engine::NativeObject;

struct Handles {
    std::optional<NativeClass> proxy;
    std::optional<NativeClass> apkproxy;
    std::optional<NativeClass> player;
};

Handles& H() {
    static Handles handles;
    return handles;
}

// If the lookup throws, the slot stays empty, so the next call tries again. The returned reference
// lasts until ResetHandles clears the slot, so callers use it at once and do not store it.
const NativeClass& Handle(std::optional<NativeClass>& slot, const std::string& name) {
    if (!slot) slot.emplace(name);
    return *slot;
}

const NativeClass& Proxy() {
    return Handle(H().proxy, LSCoreUtils::JAVA_CLASS);
}
const NativeClass& ApkProxy() {
    return Handle(H().apkproxy,
                  std::string(LSCoreUtils::JNIAPKHELPER_PACKAGE_NAME) + "." + LSCoreUtils::JNIAPKHELPER_CLASS_NAME);
}

// The running activity, read on every call.
NativeObject Activity() {
    // Only the player class is cached; Android may recreate an activity, so a stored one could go
    // stale.
    return Handle(H().player, engine::NativeBridge::kPlayerClass).GetStatic<NativeObject>("currentActivity");
}

// The work comes as a callable so that the class lookup and the activity read inside it are
// covered by the try as well. Text callers name R as std::string, since a literal fallback would
// deduce a character pointer. Exceptions not derived from std::exception pass through.
template <class R, class Fn>
R OrFallback(R fallback, Fn&& call) {
    try {
        return call();
    } catch (const std::exception& e) {
        engine::LogWarning(std::string("[LSCoreUtils]") + e.what());
        return fallback;
    }
}

}  // namespace

std::string LSCoreUtils::ReadTextFileFromAssets(const std::string& fileName) {
    return OrFallback<std::string>(
        "", [&] { return Proxy().CallStatic<std::string>("readTextFileFromAssets", Activity(), fileName); });
}

std::vector<std::uint8_t> LSCoreUtils::GetDataFromAssets(const std::string& fileName) {
    return ApkProxy().CallStatic<engine::NativeBytes>(JNIAPKHELPER_METHOD_getDataFromAssets, Activity(), fileName);
}

std::vector<std::uint8_t> LSCoreUtils::GetDataFromAPK(const std::string& fileName) {
    return ApkProxy().CallStatic<engine::NativeBytes>(JNIAPKHELPER_METHOD_getDataFromAPK, Activity(), fileName);
}

std::string LSCoreUtils::EncodeBase64(const std::string& value) {
    return OrFallback<std::string>("", [&] { return Proxy().CallStatic<std::string>("encodeBase64", value); });
}

std::string LSCoreUtils::DecodeBase64(const std::string& value) {
    return OrFallback<std::string>("", [&] { return Proxy().CallStatic<std::string>("decodeBase64", value); });
}

std::string LSCoreUtils::GetDeviceCRC() {
    return OrFallback<std::string>("unknown", [] { return Proxy().CallStatic<std::string>("getDeviceCRC"); });
}

std::string LSCoreUtils::GetAppName() {
    return OrFallback<std::string>("unknown", [] { return Proxy().CallStatic<std::string>("getAppName", Activity()); });
}

std::string LSCoreUtils::GetAppVersion() {
    return OrFallback<std::string>("unknown",
                                   [] { return Proxy().CallStatic<std::string>("getAppVersion", Activity()); });
}

bool LSCoreUtils::IsDebugVersion() {
    return OrFallback(false, [] { return Proxy().CallStatic<bool>("isDebugVersion", Activity()); });
}

bool LSCoreUtils::IsAppOnDevice(const std::string& packageName) {
    return Proxy().CallStatic<bool>("isAppOnDevice", Activity(), packageName);
}

// For title "A", desc "B" and url "C" the result is "【A】", a line break and "B C"; without a title
// it is "B C". The space stays even when url is empty.
std::string LSCoreUtils::ShareText(const std::string& title, const std::string& desc, const std::string& url) {
    if (title.empty()) return desc + " " + url;
    return "【" + title + "】\n" + desc + " " + url;
}

void LSCoreUtils::SocialShare(const std::string& title, const std::string& desc, const std::string& url,
                              const std::string& imagePath) {
    Proxy().CallStatic("openShareDialog", Activity(), ShareText(title, desc, url), imagePath);
}

// Has its own try because the call yields no value for OrFallback to return.
void LSCoreUtils::ShowAlertDialog(const std::string& title, const std::string& desc) {
    try {
        Proxy().CallStatic("showAlertDialog", Activity(), title, desc);
    } catch (const std::exception& e) {
        engine::LogWarning(std::string("[LSCoreUtils]") + e.what());
    }
}

void LSCoreUtils::ExecApplicationQuit() {
    Proxy().CallStatic("execApplicationQuit");
}

std::string LSCoreUtils::GetMD5Hash(const std::string& msg) {
    return Md5Hex(msg);
}

void LSCoreUtils::ResetHandles() {
    H() = Handles{};
}

}  // namespace com::vettle::larkspurs
