#pragma once
// The desktop implementations of the native classes the SDK's core utilities call:
//   com.vettle.lsjniutils.lscoreutils.LSCoreUtils      small device and application services
//   com.vettle.lsjniutils.lscoreutils.apk.LSApkUtils   files of the application package
// Both are registered with the engine's native bridge when the program starts.
#include <string>

namespace com::vettle::lsjniutils::lscoreutils {

class LSCoreUtils {
public:
    static constexpr const char* kClassName = "com.vettle.lsjniutils.lscoreutils.LSCoreUtils";
    // A stable identifier for this machine and user: 8 lowercase hexadecimal digits derived
    // (one-way) from the machine id, the user id and the application id.
    static std::string DeviceCrc();
    static void Register();
};

namespace apk {
class LSApkUtils {
public:
    static constexpr const char* kClassName = "com.vettle.lsjniutils.lscoreutils.apk.LSApkUtils";
    static void Register();
};
}  // namespace apk

}  // namespace com::vettle::lsjniutils::lscoreutils
