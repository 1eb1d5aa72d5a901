/*
 * Keeps the clue pictures as PNG files with a JSON index in one folder, oldest first. The index
 * decides what is in the album, and it is read again for each operation, so no list is held in
 * memory. Add saves the file, then the index, and only then deletes what was pushed out; Remove
 * also writes the index before deleting. A step that fails therefore leaves at worst an unlisted
 * file, not an entry whose picture was deleted too early. Framed cuts and shrinks a capture to the
 * size to be kept, and Load reads a kept picture back.
 */
#include "game/aids/ClueAlbum.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
// File names come from this set only, so that erasing can find every one of them even when the
// list was lost.
constexpr std::size_t kNames = ClueAlbum::kCapacity * 2;
std::string NameOf(std::size_t n) { return "clue-" + std::to_string(n) + ".png"; }

std::string PathOf(const std::string& file) { return fs::Join(ClueAlbum::Folder(), file); }

bool Listed(const std::vector<ClueAlbum::Picture>& pictures, const std::string& file) {
    return std::any_of(pictures.begin(), pictures.end(), [&](const auto& p) { return p.file == file; });
}

// A missing index is simply an empty album. One bad entry is left out by itself and the rest are
// kept in their order.
std::vector<ClueAlbum::Picture> ReadIndex() {
    const std::string path = PathOf(ClueAlbum::kIndex);
    if (!fs::Exists(path)) return {};
    auto text = fs::ReadText(path);
    // With false as the last argument a syntax error throws nothing and gives a value that is no
    // object. Text that could not be read gives a null value, so both end in the branch below.
    auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object() || !j.contains("pictures") || !j["pictures"].is_array()) {
        LogError("ClueAlbum: " + path + " is damaged; it is kept as " + path + ".damaged and the album starts empty");
        // Moved aside so that the next WriteIndex does not write over it, and so that the next
        // read finds no index instead of reporting the damage again.
        fs::Rename(path, path + ".damaged");
        return {};
    }
    std::vector<ClueAlbum::Picture> out;
    for (const auto& e : j["pictures"]) {
        if (!e.is_object() || !e.contains("file") || !e["file"].is_string() || !e.contains("width") ||
            !e["width"].is_number_integer() || !e.contains("height") || !e["height"].is_number_integer()) {
            LogWarning("ClueAlbum: an entry of " + path + " is not a picture and is left out");
            continue;
        }
        ClueAlbum::Picture p{e["file"].get<std::string>(), e["width"].get<int>(), e["height"].get<int>()};
        bool known = false;
        for (std::size_t n = 0; n < kNames; ++n) known = known || p.file == NameOf(n);
        // A name outside NameOf's set would be out of EraseAll's reach. A second entry for one
        // file is refused because removing either would delete the picture of both.
        if (!known || p.width <= 0 || p.height <= 0 || Listed(out, p.file)) {
            LogWarning("ClueAlbum: the entry \"" + p.file + "\" of " + path + " is left out");
            continue;
        }
        if (!fs::Exists(PathOf(p.file))) {
            LogWarning("ClueAlbum: the picture " + p.file + " is gone");
            continue;
        }
        out.push_back(p);
    }
    return out;
}
}  // namespace

std::string ClueAlbum::Folder() {
    return fs::Join(Application::persistentDataPath(), kFolder);
}

std::vector<ClueAlbum::Picture> ClueAlbum::Pictures() {
    return ReadIndex();
}

// Writes the whole list anew, so entries that ReadIndex left out disappear from the disk here.
bool ClueAlbum::WriteIndex(const std::vector<Picture>& pictures) {
    nlohmann::json list = nlohmann::json::array();
    for (const Picture& p : pictures) list.push_back({{"file", p.file}, {"width", p.width}, {"height", p.height}});
    const std::string text = nlohmann::json{{"pictures", list}}.dump(1);
    if (fs::WriteAtomic(PathOf(kIndex), text)) return true;
    LogError("ClueAlbum: cannot write " + PathOf(kIndex));
    return false;
}

bool ClueAlbum::Add(const Texture& picture) {
    std::vector<Picture> pictures = ReadIndex();
    std::vector<Picture> dropped;
    // A full album gives up its oldest picture to make room. The files of dropped pictures stay on
    // disk until the new index is written.
    while (pictures.size() >= kCapacity) {
        dropped.push_back(pictures.front());
        pictures.erase(pictures.begin());
    }
    // A name no kept picture uses; an unlisted file left by a lost list is written over.
    std::string file;
    // First choice is a name with no file on disk; the next loop settles for one whose file is
    // unlisted. Dropped names are barred from both, or saving would overwrite an old picture that
    // is still needed if the index cannot be written.
    for (std::size_t n = 0; n < kNames && file.empty(); ++n)
        if (!Listed(pictures, NameOf(n)) && !Listed(dropped, NameOf(n)) && !fs::Exists(PathOf(NameOf(n)))) file = NameOf(n);
    for (std::size_t n = 0; n < kNames && file.empty(); ++n)
        if (!Listed(pictures, NameOf(n)) && !Listed(dropped, NameOf(n))) file = NameOf(n);
    if (!fs::MakeDirs(Folder()) || !Screenshot::SavePng(picture, PathOf(file))) {
        LogError("ClueAlbum: the picture could not be saved in " + Folder());
        return false;
    }
    pictures.push_back({file, picture.width(), picture.height()});
    if (!WriteIndex(pictures)) {
        // The old index still stands and lists the dropped pictures, so taking back the new file
        // leaves the album as it was.
        fs::Remove(PathOf(file));
        return false;
    }
    for (const Picture& p : dropped) fs::Remove(PathOf(p.file));
    Log("ClueAlbum: picture " + std::to_string(pictures.size()) + " of " + std::to_string(kCapacity) + " saved");
    return true;
}

// The index is a place in the list as Pictures returns it, 0 being the oldest. Places shift after
// each removal, so a caller has to read the list again.
bool ClueAlbum::Remove(std::size_t index) {
    std::vector<Picture> pictures = ReadIndex();
    if (index >= pictures.size()) return false;
    Picture gone = pictures[index];
    pictures.erase(pictures.begin() + long(index));
    if (!WriteIndex(pictures)) return false;
    fs::Remove(PathOf(gone.file));
    return true;
}

void ClueAlbum::EraseAll() {
    // Goes through all possible names instead of the index, so files that no list mentions are
    // erased too.
    for (std::size_t n = 0; n < kNames; ++n)
        if (fs::Exists(PathOf(NameOf(n)))) fs::Remove(PathOf(NameOf(n)));
    // The second name has to match the one ReadIndex gives a damaged index, kIndex with ".damaged"
    // added.
    for (const char* index : {kIndex, "album.json.damaged"})
        if (fs::Exists(PathOf(index))) fs::Remove(PathOf(index));
}

// Returns null, after logging, when the file cannot be read or decoded; the size passed on is the
// one noted in the index.
std::shared_ptr<Texture> ClueAlbum::Load(const Picture& picture) {
    auto bytes = fs::ReadBytes(PathOf(picture.file));
    std::vector<std::uint8_t> pixels;
    if (!bytes || !Texture::DecodeBytes(*bytes, picture.width, picture.height, pixels)) {
        LogError("ClueAlbum: the picture " + picture.file + " cannot be read");
        return nullptr;
    }
    return Texture::FromPixels(picture.width, picture.height, std::move(pixels));
}

std::shared_ptr<Texture> ClueAlbum::Framed(const Texture& screen, Rect area, int maxW, int maxH) {
    const int x0 = std::clamp(int(std::lround(area.x)), 0, screen.width());
    const int y0 = std::clamp(int(std::lround(area.y)), 0, screen.height());
    // The far edge is clamped to no less than the near one, so the width cannot be negative. An
    // area with x -10 and width 100 on a wide screen keeps columns 0 to 89; one wholly outside
    // gives width 0 and null.
    const int x1 = std::clamp(int(std::lround(area.x + area.w)), x0, screen.width());
    const int y1 = std::clamp(int(std::lround(area.y + area.h)), y0, screen.height());
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || maxW <= 0 || maxH <= 0) return nullptr;
    // The 1.0 keeps small areas from being enlarged, and one factor for both sides keeps the
    // shape: 1280 x 2272 within 640 x 1136 gives 0.5.
    const double scale = std::min({1.0, double(maxW) / w, double(maxH) / h});
    const int outW = std::max(1, int(std::lround(w * scale))), outH = std::max(1, int(std::lround(h * scale)));
    auto out = std::make_shared<Texture>(outW, outH);
    const auto& src = screen.pixels();
    auto& dst = out->pixels();
    // Each output pixel is the mean of the source pixels it covers.
    for (int oy = 0; oy < outH; ++oy) {
        // Whole-number bounds make the blocks meet without gap or overlap: 5 rows into 2 gives
        // rows 0-1 and 2-4. The max keeps at least one row in each, so the division by n below
        // cannot be by zero.
        const int sy0 = y0 + oy * h / outH, sy1 = std::max(sy0 + 1, y0 + (oy + 1) * h / outH);
        for (int ox = 0; ox < outW; ++ox) {
            const int sx0 = x0 + ox * w / outW, sx1 = std::max(sx0 + 1, x0 + (ox + 1) * w / outW);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += src[(std::size_t(sy) * screen.width() + sx) * 4 + c];
            const unsigned n = unsigned((sy1 - sy0) * (sx1 - sx0));
            // Division drops the remainder, so 10 and 11 average to 10.
            for (int c = 0; c < 4; ++c) dst[(std::size_t(oy) * outW + ox) * 4 + c] = std::uint8_t(sum[c] / n);
        }
    }
    out->MarkChanged();
    return out;
}
