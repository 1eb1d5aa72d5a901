#pragma once
// Resources by path ("Prefabs/Room2/Room2", "Images/Title_Texture"), found without regard to
// letter case in the asset roots: the build's generated assets first, then the source assets.
// By default the roots lie next to the binary: PREFIX/share/ninerooms/{generated,assets} for
// PREFIX/bin/ninerooms, or BUILD/assets and BUILD/source-assets in a build tree.
// A path names a file without its extension, or a folder (a sprite sheet is a folder).
// The content check turns on the spelling check: a path found only because case is ignored is
// then remembered with the spelling on disk, so that the check can refuse it.
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
public:
    // Asset roots in priority order. Clears the index and the cache.
    static void SetRoots(std::vector<std::string> roots);
    // The folders of a colon-separated list ("build/assets:assets"), empty parts dropped.
    static std::vector<std::string> SplitRoots(std::string_view colonSeparated);
    static const std::vector<std::string>& Roots();
    // The roots found from the binary's own location: generated assets, then source assets.
    static std::vector<std::string> DefaultRoots();
    // The file for resource PATH with one of EXTENSIONS (".png", ...), first root first.
    static std::optional<std::string> FindFile(std::string_view path,
                                               std::initializer_list<std::string_view> extensions);
    // Text assets: "NAME.json" or "NAME.txt".
    static std::optional<std::string> LoadText(std::string_view path);
    // Resource paths (without extension, in the case they are stored) of the files with one of
    // EXTENSIONS directly inside folder PATH, ordered by name. Empty when the folder is missing.
    static std::vector<std::string> ListFolder(std::string_view path,
                                               std::initializer_list<std::string_view> extensions);
    static bool FolderExists(std::string_view path);
    // Every resource path with one of EXTENSIONS below folder PATH ("" for all).
    static std::vector<std::string> ListAll(std::string_view path, std::initializer_list<std::string_view> extensions);

    // Loads T through T::LoadFromResource(path), cached per type and case-folded path.
    // Null when missing or unreadable (T's loader logs why, once: a failure is remembered like a
    // success, so a damaged file is not decoded again at every scene load).
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        if (SpellingCheck()) NoteSpelling(path);
        auto key = std::make_pair(std::type_index(typeid(T)), Fold(path));
        auto& cache = Cache();
        if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> loaded = T::LoadFromResource(path);
        cache[key] = loaded;
        return loaded;
    }
    // Whether PATH's T is loaded (or known missing) already.
    template <class T>
    static bool IsLoaded(const std::string& path) {
        return Cache().count(std::make_pair(std::type_index(typeid(T)), Fold(path))) > 0;
    }
    // Keeps LOADED as PATH's T, as Load would have made it, unless one is loaded already.
    template <class T>
    static void Keep(const std::string& path, std::shared_ptr<T> loaded) {
        Cache().emplace(std::make_pair(std::type_index(typeid(T)), Fold(path)), std::move(loaded));
    }
    static void ClearCache();
    static std::string Fold(std::string_view path);

    // While on, every lookup whose letter case differs from the file or folder on disk is
    // remembered (it still succeeds). Turning it on forgets what was remembered.
    static void SetSpellingCheck(bool on);
    static bool SpellingCheck() { return SpellingCheckFlag(); }
    struct Misspelling {
        std::string asked;   // the path as the lookup spelled it
        std::string stored;  // the path as it is on disk
    };
    // The misspelt paths looked up since the check was turned on, each once, in the order met.
    static const std::vector<Misspelling>& Misspellings();

private:
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache();
    static bool& SpellingCheckFlag();
    // Remembers PATH when it names a stored file or folder in another letter case.
    static void NoteSpelling(std::string_view path);
};

}  // namespace engine
