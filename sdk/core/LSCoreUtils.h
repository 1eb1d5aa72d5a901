#pragma once
// The gateway to the phone's native side for small services: the application package's files,
// device and application facts, the share sheet, an alert, quitting; and an MD5 digest.
// Calls marked "failure propagates" let the native side's engine::NativeError reach the caller;
// the others return their fallback value instead. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace com::vettle::larkspurs {

class LSCoreUtils {
public:
    static constexpr const char* JAVA_CLASS = "com.vettle.lsjniutils.lscoreutils.LSCoreUtils";
    static constexpr const char* JNIAPKHELPER_PACKAGE_NAME = "com.vettle.lsjniutils.lscoreutils.apk";
    static constexpr const char* JNIAPKHELPER_CLASS_NAME = "LSApkUtils";
    static constexpr const char* JNIAPKHELPER_METHOD_getDataFromAssets = "getDataFromAssets";
    static constexpr const char* JNIAPKHELPER_METHOD_getDataFromAPK = "getDataFromAPK";

    static std::string ReadTextFileFromAssets(const std::string& fileName);           // "" on failure
    static std::vector<std::uint8_t> GetDataFromAssets(const std::string& fileName);  // failure propagates
    static std::vector<std::uint8_t> GetDataFromAPK(const std::string& fileName);     // failure propagates
    static std::string EncodeBase64(const std::string& value);                        // "" on failure
    static std::string DecodeBase64(const std::string& value);                        // "" on failure
    static std::string GetDeviceCRC();                                                // "unknown" on failure
    static std::string GetAppName();                                                  // "unknown" on failure
    static std::string GetAppVersion();                                               // "unknown" on failure
    static bool IsDebugVersion();                                                     // false on failure
    static bool IsAppOnDevice(const std::string& packageName);                        // failure propagates
    // Shares desc + " " + url, or "【title】\n" + desc + " " + url when a title is given, with the
    // picture at IMAGE_PATH (may be empty). Failure propagates.
    static void SocialShare(const std::string& title, const std::string& desc, const std::string& url,
                            const std::string& imagePath);
    static void ShowAlertDialog(const std::string& title, const std::string& desc);  // failures ignored
    static void ExecApplicationQuit();                                               // failure propagates
    // Lowercase hexadecimal MD5 of MSG's bytes, 32 characters.
    static std::string GetMD5Hash(const std::string& msg);

    // The text SocialShare hands to the share sheet.
    static std::string ShareText(const std::string& title, const std::string& desc, const std::string& url);
    // Forgets the native class handles, so the next call looks the classes up again (tests).
    static void ResetHandles();
};

}  // namespace com::vettle::larkspurs
