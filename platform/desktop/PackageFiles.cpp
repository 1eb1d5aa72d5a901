/*
 * Looks up package files by relative name across the engine's asset roots. A name is checked part
 * by part before it is joined to a path, and the first root with a readable regular file of that
 * name supplies the bytes. Asset lookups add the assets folder and go through the same search.
 */
#include "platform/desktop/PackageFiles.h"

#include <filesystem>

#include "engine/FileSystem.h"
#include "engine/Resources.h"

namespace platform {

bool PackageFiles::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" start becomes 2, equal to the size, and the
    // empty last part is refused.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::vector<unsigned char>> PackageFiles::Read(const std::string& name) {
    if (!IsSafeName(name)) return std::nullopt;
    for (const auto& root : engine::Resources::Roots()) {
        std::string path = engine::fs::Join(engine::fs::Join(root, "Package"), name);
        std::error_code ec;
        // With an error code given, a root that cannot be examined is passed over instead of
        // throwing.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        // A file that exists but cannot be read does not end the search; the next root is tried.
        if (auto bytes = engine::fs::ReadBytes(path)) return std::vector<unsigned char>(bytes->begin(), bytes->end());
    }
    return std::nullopt;
}

std::optional<std::vector<unsigned char>> PackageFiles::ReadAsset(const std::string& name) {
    if (!IsSafeName(name)) return std::nullopt;
    return Read("assets/" + name);
}

}  // namespace platform
