/*
 * Turns resource paths, written without an extension and in any letter case, into files on disk.
 * The first lookup builds one shared index, from a list the build wrote or by walking the root
 * folders, and later lookups read only that index until SetRoots discards it. Paths are folded to
 * one form both when they are stored and when they are asked for, so the two meet in the maps.
 * Each entry also keeps its stored spelling, which lets an optional check record requests that
 * matched only because case was ignored.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {
namespace stdfs = std::filesystem;
namespace {

struct Entry {
    std::string file;      // full path on disk
    std::string resource;  // resource path as stored, without extension
    std::string ext;       // lower case, with the dot
};

struct Index {
    std::vector<std::string> roots;
    bool built = false;
    // One key can hold several entries: the same path with different extensions, or in more than
    // one root. Their order decides which file wins a tie.
    std::map<std::string, std::vector<Entry>> files;  // folded resource path -> entries, root order
    std::map<std::string, std::string> folders;       // folded folder path -> as stored
};

struct Spelling {
    std::set<std::string> seen;  // asked paths already remembered
    std::vector<Resources::Misspelling> found;
};

Spelling& Spellings() {
    static Spelling spelling;
    return spelling;
}

Index& Idx() {
    static Index index;
    return index;
}

// REL is relative to ROOT. "UI/Logo.PNG" is stored under the key "ui/logo" with resource "UI/Logo"
// and ext ".png", while the full path keeps its case for opening the file.
void AddFile(Index& idx, const std::string& root, const std::string& rel) {
    auto slash = rel.rfind('/');
    auto dot = rel.rfind('.');
    // A dot counts only after the last slash, so "v1.2/readme" has no extension.
    std::string ext = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? rel.substr(dot) : "";
    std::string resource = rel.substr(0, rel.size() - ext.size());
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    idx.files[Resources::Fold(resource)].push_back({root + "/" + rel, resource, ext});
}

void Walk(Index& idx) {
    for (auto& root : idx.roots) {
        std::error_code ec;
        // A root that is missing or is not a folder adds nothing, and the other roots are still
        // walked.
        if (!stdfs::is_directory(root, ec)) continue;
        const std::size_t prefix = stdfs::path(root).generic_string().size() + 1;
        for (auto it = stdfs::recursive_directory_iterator(root, ec);
             !ec && it != stdfs::recursive_directory_iterator(); it.increment(ec)) {
            // Names starting with a dot stay out of the index, and a folder so named is not
            // entered.
            if (it->path().filename().string().front() == '.') {
                if (it->is_directory(ec)) it.disable_recursion_pending();
                continue;
            }
            auto rel = it->path().generic_string().substr(prefix);
            if (it->is_directory(ec))
                idx.folders.emplace(Resources::Fold(rel), rel);
            else
                AddFile(idx, root, rel);
        }
    }
}

// The index the build wrote for the default roots ("ROOT f|d PATH" lines); false when there is
// none, and the roots are walked instead.
bool ReadBuildIndex(Index& idx) {
    // The list names a root by the digit 0 or 1, so it can only be read against exactly two roots.
    if (idx.roots.size() != 2) return false;
    auto text = fs::ReadText(idx.roots[0] + "/.asset-index");
    if (!text) return false;
    std::size_t start = 0;
    while (start < text->size()) {
        auto end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string_view line(text->data() + start, end - start);
        start = end + 1;
        // A usable line has at least five characters, as in "1 f a": root digit, space, kind,
        // space, path. The checks below index up to line[3] and rely on this.
        if (line.size() < 5 || line[0] == '#') continue;
        if ((line[0] != '0' && line[0] != '1') || line[1] != ' ' || line[3] != ' ') {
            LogWarning("Resources: the asset index is damaged; looking through the folders instead");
            // Entries read before the damaged line must go, or the walk that follows would add the
            // same files a second time.
            idx.files.clear();
            idx.folders.clear();
            return false;
        }
        const std::string& root = idx.roots[std::size_t(line[0] - '0')];
        std::string rel(line.substr(4));
        if (line[2] == 'd')
            idx.folders.emplace(Resources::Fold(rel), rel);
        else
            AddFile(idx, root, rel);
    }
    return true;
}

void Build() {
    auto& idx = Idx();
    if (idx.built) return;
    // Set before the work, so the roots are searched once even if nothing is found; only SetRoots
    // makes the next lookup build again.
    idx.built = true;
    bool defaults = idx.roots.empty();
    if (defaults) idx.roots = Resources::DefaultRoots();
    // Roots given by SetRoots are always walked; the build's list is tried only for the default
    // ones.
    if (!defaults || !ReadBuildIndex(idx)) Walk(idx);
}

bool HasExt(const Entry& e, std::initializer_list<std::string_view> exts) {
    for (auto x : exts)
        if (e.ext == x) return true;
    return false;
}

std::string Trim(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

void Remember(std::string_view asked, const std::string& stored) {
    std::string trimmed = Trim(asked);
    if (trimmed == stored) return;
    auto& spelling = Spellings();
    // Each asked spelling is reported once, however often it is looked up.
    if (spelling.seen.insert(trimmed).second) spelling.found.push_back({trimmed, stored});
}

// Remembers ASKED unless one root stores the file in that spelling.
void CheckFileSpelling(std::string_view asked, const std::vector<Entry>& entries) {
    if (!Resources::SpellingCheck() || entries.empty()) return;
    std::string trimmed = Trim(asked);
    for (auto& e : entries)
        if (e.resource == trimmed) return;
    Remember(asked, entries.front().resource);
}

void CheckFolderSpelling(std::string_view asked) {
    if (!Resources::SpellingCheck()) return;
    auto& folders = Idx().folders;
    // A folder present in several roots keeps the spelling met first, since emplace does not
    // replace an existing key.
    if (auto it = folders.find(Resources::Fold(asked)); it != folders.end()) Remember(asked, it->second);
}

}  // namespace

// Empty parts are dropped: "a::b:" gives "a" and "b".
std::vector<std::string> Resources::SplitRoots(std::string_view list) {
    std::vector<std::string> roots;
    while (!list.empty()) {
        auto colon = list.find(':');
        if (colon != 0) roots.emplace_back(list.substr(0, colon));
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return roots;
}

std::vector<std::string> Resources::DefaultRoots() {
    std::error_code ec;
    stdfs::path dir = stdfs::read_symlink("/proc/self/exe", ec).parent_path();
    // The binary's folder and two above it, so that test programs in a folder of the build tree
    // find the build's assets too.
    auto isFolder = [](const stdfs::path& p) {
        std::error_code missing;
        return stdfs::is_directory(p, missing);
    };
    for (int up = 0; up < 3 && !ec && !dir.empty(); ++up, dir = dir.parent_path()) {
        // The generated folder comes first in both layouts, so its file wins when both roots hold
        // the same path and extension.
        if (isFolder(dir / "share/ninerooms/assets"))
            return {(dir / "share/ninerooms/generated").string(), (dir / "share/ninerooms/assets").string()};
        if (isFolder(dir / "source-assets")) return {(dir / "assets").string(), (dir / "source-assets").string()};
        // The parent of the root path is the root itself, so going on would only test it again.
        if (dir == dir.root_path()) break;
    }
    LogError(
        "Resources: no asset folders next to the game's binary (share/ninerooms/ or a build tree); "
        "name them with --assets");
    return {};
}

// Outer slashes go and letters become lower case: "/UI/Logo/" gives "ui/logo". An extension is not
// removed, so "logo.png" does not find the key "logo".
std::string Resources::Fold(std::string_view path) {
    std::string out = Trim(path);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

void Resources::SetRoots(std::vector<std::string> roots) {
    auto& idx = Idx();
    idx = Index{};
    idx.roots = std::move(roots);
    // Cached resources may have come from the old roots, so they are dropped along with the index.
    Cache().clear();
}

const std::vector<std::string>& Resources::Roots() {
    Build();
    return Idx().roots;
}

// EXTENSIONS are compared exactly with the stored ones, so they must be lower case and include the
// dot. With {".json", ".txt"}, a .json in the second root beats a .txt in the first.
std::optional<std::string> Resources::FindFile(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) {
    Build();
    auto& idx = Idx();
    auto it = idx.files.find(Fold(path));
    if (it == idx.files.end()) return std::nullopt;
    CheckFileSpelling(path, it->second);
    // Extension order is the caller's preference; roots break ties.
    for (auto x : extensions)
        for (auto& e : it->second)
            if (e.ext == x) return e.file;
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FindFile(path, {".json", ".txt"});
    if (!file) return std::nullopt;
    return fs::ReadText(*file);
}

// Lists the files directly in the folder, one stored path for each folded path, ordered by the
// folded form.
std::vector<std::string> Resources::ListFolder(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) {
    Build();
    auto& idx = Idx();
    CheckFolderSpelling(path);
    std::string folder = Fold(path);
    std::map<std::string, std::string> found;  // folded -> resource path
    for (auto& [key, entries] : idx.files) {
        // For "ui", the key "ui/logo" passes but "uix/logo" fails at the slash test. The length
        // test comes first so that key[folder.size()] is in range and a name follows the slash.
        if (key.size() <= folder.size() + 1 || key.compare(0, folder.size(), folder) != 0 || key[folder.size()] != '/')
            continue;
        if (key.find('/', folder.size() + 1) != std::string::npos) continue;
        for (auto& e : entries)
            if (HasExt(e, extensions)) {
                found.emplace(key, e.resource);
                break;
            }
    }
    std::vector<std::string> out;
    for (auto& [k, v] : found) out.push_back(v);
    return out;
}

// Unlike ListFolder this includes subfolders and records no spelling; an empty path lists every
// root's files.
std::vector<std::string> Resources::ListAll(std::string_view path, std::initializer_list<std::string_view> extensions) {
    Build();
    std::string folder = Fold(path);
    std::vector<std::string> out;
    for (auto& [key, entries] : Idx().files) {
        if (!folder.empty() &&
            (key.compare(0, folder.size(), folder) != 0 || key.size() <= folder.size() || key[folder.size()] != '/'))
            continue;
        for (auto& e : entries)
            if (HasExt(e, extensions)) {
                out.push_back(e.resource);
                break;
            }
    }
    return out;
}

bool Resources::FolderExists(std::string_view path) {
    Build();
    CheckFolderSpelling(path);
    return Idx().folders.count(Fold(path)) > 0;
}

void Resources::SetSpellingCheck(bool on) {
    SpellingCheckFlag() = on;
    // Switching on starts a fresh record; switching off keeps what was found, so it can still be
    // read.
    if (on) Spellings() = Spelling{};
}

const std::vector<Resources::Misspelling>& Resources::Misspellings() {
    return Spellings().found;
}

bool& Resources::SpellingCheckFlag() {
    static bool on = false;
    return on;
}

// A path that matches a file is checked as a file; only otherwise is it tried as a folder.
void Resources::NoteSpelling(std::string_view path) {
    Build();
    auto& idx = Idx();
    if (auto it = idx.files.find(Fold(path)); it != idx.files.end())
        CheckFileSpelling(path, it->second);
    else
        CheckFolderSpelling(path);
}

// Drops only the cache's own references: a resource still held elsewhere lives on, and the file
// index stays.
void Resources::ClearCache() {
    Cache().clear();
}

// The type is part of the key, so one path can be cached as two kinds of resource without a clash.
// A shared_ptr<void> made from a typed one still destroys the object as its real type.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Resources::Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    return cache;
}

}  // namespace engine
