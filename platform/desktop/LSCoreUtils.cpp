/*
 * Offers the game's native helper calls on the desktop, as two classes of static functions
 * registered with the engine's native bridge. Each entry is a lambda that unpacks its arguments by
 * position, calls the engine or a desktop service and wraps the answer in a NativeValue. Where an
 * activity is wanted it is argument 0 and the real ones start at 1; failures go back to the caller
 * as a NativeError.
 */
#include "platform/desktop/LSCoreUtils.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Base64.h"
#include "engine/NativeBridge.h"
#include "engine/Sha256.h"
#include "platform/desktop/AlertDialog.h"
#include "platform/desktop/PackageFiles.h"
#include "platform/desktop/ShareSheet.h"
#include "sdk/core/Md5.h"

namespace com::vettle::lsjniutils::lscoreutils {
namespace {

using engine::NativeArgs;
using engine::NativeError;
using engine::NativeValue;

// Methods that act for an activity insist on getting one, as the phone's would.
void RequireActivity(const NativeArgs& args) {
    if (!engine::ArgObject(args, 0)) throw NativeError("the activity argument is null");
}

std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return line;
}

std::string MachineId() {
    // An unreadable or empty file gives an empty line, and the next source is tried.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
        if (auto id = FirstLine(path); !id.empty()) return id;
    // One byte less than the buffer is offered, so a cut-off name still ends in a zero.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
    return "unknown-machine";
}

std::string EncodeBase64(const std::string& value) {
    return engine::base64::Encode({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
}

std::string DecodeBase64(const std::string& text) {
    // Decode gives no value for malformed text, which becomes an error here rather than an empty
    // string.
    auto bytes = engine::base64::Decode(text);
    if (!bytes) throw NativeError("bad base-64 text");
    return std::string(bytes->begin(), bytes->end());
}

NativeValue Bytes(const std::vector<unsigned char>& bytes) {
    return engine::NativeBytes(bytes.begin(), bytes.end());
}

}  // namespace

// Despite the name this is no CRC but the first four bytes of a digest, written as eight
// hexadecimal digits. It stays the same between runs for one user, machine and application
// identifier, and changing the material or its order changes it for everybody.
std::string LSCoreUtils::DeviceCrc() {
    std::string material = engine::Application::identifier() + ":" + MachineId() + ":" + std::to_string(getuid());
    static const char* hex = "0123456789abcdef";
    std::string out;
#ifndef __EMSCRIPTEN__
    auto digest = engine::Sha256(material);
#else
    // The browser's build has always taken the SDK's MD5 of the same material.
    auto digest = com::vettle::larkspurs::Md5(material);
#endif
    // The high half of a byte comes first: 0xa7 gives 10, then 7, and so "a7".
    for (int i = 0; i < 4; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

void LSCoreUtils::Register() {
    engine::NativeClassDef def;
    def.name = kClassName;
    auto& s = def.statics;
    s["readTextFileFromAssets"] = [](const NativeArgs& args) {
        RequireActivity(args);
        // The text is returned as a string; getDataFromAssets below reads the same assets but
        // returns a byte array.
        const std::string& name = engine::ArgString(args, 1);
        auto bytes = platform::PackageFiles::ReadAsset(name);
        if (!bytes) throw NativeError("no asset named " + name);
        return NativeValue(std::string(bytes->begin(), bytes->end()));
    };
    // The two base-64 calls need no activity, so their text is argument 0.
    s["encodeBase64"] = [](const NativeArgs& args) { return NativeValue(EncodeBase64(engine::ArgString(args, 0))); };
    s["decodeBase64"] = [](const NativeArgs& args) { return NativeValue(DecodeBase64(engine::ArgString(args, 0))); };
    s["getDeviceCRC"] = [](const NativeArgs&) { return NativeValue(DeviceCrc()); };
    s["getAppName"] = [](const NativeArgs& args) {
        RequireActivity(args);
        return NativeValue(engine::Application::productName());
    };
    s["getAppVersion"] = [](const NativeArgs& args) {
        RequireActivity(args);
        return NativeValue(engine::Application::version());
    };
    s["isDebugVersion"] = [](const NativeArgs& args) {
        RequireActivity(args);
#ifdef NDEBUG
        return NativeValue(false);
#else
        return NativeValue(true);
#endif
    };
    // A desktop has no other phone applications installed; the game itself is.
    s["isAppOnDevice"] = [](const NativeArgs& args) {
        RequireActivity(args);
        // True only for the game's own identifier, compared exactly.
        return NativeValue(engine::ArgString(args, 1) == engine::Application::identifier());
    };
    s["openShareDialog"] = [](const NativeArgs& args) {
        RequireActivity(args);
        platform::ShareSheet::Open(engine::ArgString(args, 1), engine::ArgString(args, 2));
        return NativeValue();
    };
    s["showAlertDialog"] = [](const NativeArgs& args) {
        RequireActivity(args);
        platform::AlertDialogs::Show(engine::ArgString(args, 1), engine::ArgString(args, 2));
        return NativeValue();
    };
    s["execApplicationQuit"] = [](const NativeArgs&) {
        engine::Application::Quit();
        return NativeValue();
    };
    // The definition is moved away, so every entry has to be in place before this call.
    engine::NativeBridge::RegisterClass(std::move(def));
}

namespace apk {

void LSApkUtils::Register() {
    engine::NativeClassDef def;
    def.name = kClassName;
    def.statics["getDataFromAssets"] = [](const NativeArgs& args) {
        RequireActivity(args);
        const std::string& name = engine::ArgString(args, 1);
        auto bytes = platform::PackageFiles::ReadAsset(name);
        if (!bytes) throw NativeError("no asset named " + name);
        return Bytes(*bytes);
    };
    def.statics["getDataFromAPK"] = [](const NativeArgs& args) {
        RequireActivity(args);
        const std::string& name = engine::ArgString(args, 1);
        // Looks the name up with Read, where getDataFromAssets uses ReadAsset, so the two calls do
        // not share one set of names.
        auto bytes = platform::PackageFiles::Read(name);
        if (!bytes) throw NativeError("no file named " + name + " in the package");
        return Bytes(*bytes);
    };
    engine::NativeBridge::RegisterClass(std::move(def));
}

}  // namespace apk

namespace {
// Registers both classes during static initialization, so no start-up code has to call them; the
// comma operator leaves true as the value.
[[maybe_unused]] const bool kRegistered = (LSCoreUtils::Register(), apk::LSApkUtils::Register(), true);
}

}  // namespace com::vettle::lsjniutils::lscoreutils
