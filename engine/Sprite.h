#pragma once
// Pictures: textures (RGBA pixels in memory), sprites (a rectangle of a texture with a pivot and a
// name) and sprite sheets (a resource folder whose PNG files are its sprites).
//
// In data a sprite field is a resource path string: "Images/Room2_Texture/Paper" loads
// Paper.png from that folder (letter case ignored). One design pixel of a sprite is one world
// unit, so a sprite's native size is its pixel size.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// RGBA8 pixels, straight (not premultiplied) alpha, top row first. The renderers upload a
// texture once and again only after MarkChanged.
class Texture {
public:
    Texture(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA rows from the top. A texture loaded from a file is decoded on first use, so sprites
    // that are loaded but never shown (a sheet's other pictures, ones swapped out before the
    // first frame) cost no decoding and no memory.
    std::vector<std::uint8_t>& pixels() {
        Decode();
        return pixels_;
    }
    const std::vector<std::uint8_t>& pixels() const {
        Decode();
        return pixels_;
    }
    Color GetPixel(int x, int y) const;  // x from the left, y from the top
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Call after changing pixels so the next frame shows them.
    void MarkChanged() { ++version_; }
    std::uint64_t version() const { return version_; }
    std::uint64_t id() const { return id_; }  // unique for the process

    // Whether the pixels are there (false while a file's bytes wait to be decoded, or a picture
    // made on first use waits to be made).
    bool decoded() const { return encoded_.empty() && !make_; }
    // The file's bytes while not decoded (main thread).
    const std::vector<std::uint8_t>& encoded() const { return encoded_; }
    // Decodes ENCODED, a picture of WIDTH x HEIGHT, into PIXELS (RGBA); false when it is damaged
    // or of another size. Safe on any thread.
    static bool DecodeBytes(const std::vector<std::uint8_t>& encoded, int width, int height,
                            std::vector<std::uint8_t>& pixels);
    // Takes PIXELS, decoded elsewhere from this texture's bytes, unless it was decoded meanwhile.
    void AdoptDecoded(std::vector<std::uint8_t> pixels) const;
    // A texture of WIDTH x HEIGHT holding PIXELS (RGBA rows from the top), decoded elsewhere.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> pixels);
    // A texture of WIDTH x HEIGHT whose pixels MAKE fills in (given them all transparent) when
    // they are first needed, as a file's are decoded: a picture made for the screen that is
    // drawn first while an overlay hides it is made in the wait before a later frame instead.
    // MAKE may run on a decoding thread: it must only read what does not change meanwhile.
    static std::shared_ptr<Texture> MadeOnFirstUse(int width, int height,
                                                   std::function<void(std::vector<std::uint8_t>&)> make);

    // Decodes every texture of TEXTURES not decoded yet, on several cores at once (a new screen's
    // pictures just before its first frame is drawn).
    static void DecodeAll(const std::vector<const Texture*>& textures);

    // Decodes a PNG (or JPEG) file. Null, with a logged error, when unreadable.
    static std::shared_ptr<Texture> LoadFromFile(const std::string& file);
    // Decodes a PNG or JPEG in memory; null when it is none, or when a side is 0 or above MAX_SIDE
    // (checked before anything is decoded).
    static std::shared_ptr<Texture> LoadFromMemory(const std::vector<std::uint8_t>& bytes, int maxSide = 8192);
    // "PATH.png" through Resources.
    static std::shared_ptr<Texture> LoadFromResource(const std::string& path);

private:
    Texture(int width, int height, std::vector<std::uint8_t> encoded, std::string file);
    void Decode() const {
        if (!encoded_.empty() || make_) DecodeNow();
    }
    void DecodeNow() const;
    bool DecodePixels() const;  // false when the data is damaged (the pixels are transparent)
    void ReportDamaged() const;

    int width_, height_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::vector<std::uint8_t> encoded_;  // the file's bytes until decoded
    mutable std::function<void(std::vector<std::uint8_t>&)> make_;  // makes the pixels, until run
    std::string file_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
};

class Sprite {
public:
    std::shared_ptr<Texture> texture;
    Rect rect;               // pixels inside the texture; x, y: lower-left corner (y from the bottom)
    Vec2 pivot{0.5f, 0.5f};  // fraction of the rect that sits on the object's origin
    std::string name;        // file name without extension

    Vec2 nativeSize() const { return {rect.w, rect.h}; }
    // The sprite's extent around its object's origin, in world units (before scale).
    Rect bounds() const { return {-pivot.x * rect.w, -pivot.y * rect.h, rect.w, rect.h}; }

    // The whole of TEXTURE.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name,
                                          Vec2 pivot = {0.5f, 0.5f});
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, std::string name);
    // "PATH.png" through Resources; the name is the file name without extension.
    static std::shared_ptr<Sprite> LoadFromResource(const std::string& path);
    // The whole of TEXTURE, named as LoadFromResource names the sprite of FILE.
    static std::shared_ptr<Sprite> CreateForFile(std::shared_ptr<Texture> texture, const std::string& file);
};

// Every PNG directly inside a resource folder, in name order (ordinal, case as stored).
class SpriteSheet {
public:
    std::string path;
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
    // The sprite named NAME (exact letter case), or null.
    std::shared_ptr<Sprite> Get(const std::string& name) const;

    // Loads the folder PATH anew (its sprites come from the resource cache). Null, with a logged
    // error, when the folder is missing; an empty folder gives an empty sheet.
    static std::shared_ptr<SpriteSheet> LoadFromResource(const std::string& path);

private:
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
