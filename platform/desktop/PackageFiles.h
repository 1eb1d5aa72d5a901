#pragma once
// The application package on a desktop: the folder "Package" in the asset roots stands for the
// package's contents, and its "assets" folder for the package's assets. Names are relative paths
// inside the package, matched with their letter case as on the phone.
#include <optional>
#include <string>
#include <vector>

namespace platform {

class PackageFiles {
public:
    // The file NAME inside the package ("assets/TapdbConf.json"), first asset root first.
    static std::optional<std::vector<unsigned char>> Read(const std::string& name);
    static std::optional<std::vector<unsigned char>> ReadAsset(const std::string& name);
    // A name that stays inside the package: relative, no "..", "." or empty parts, no backslash.
    static bool IsSafeName(const std::string& name);
};

}  // namespace platform
