/*
 * Keeps pictures as encoded bytes, or as a function that makes them, until their pixels are first
 * needed. LoadFromFile reads just the header for the size; the first pixel access then runs
 * DecodePixels, which fills pixels_ and empties the source, and an empty source is what marks a
 * texture as decoded. That state changes even through const methods, so one texture must be
 * decoded by one thread at a time. DecodeAll spreads different textures over threads, while
 * DecodeBytes and AdoptDecoded let other code decode a copy of the bytes and hand the pixels back.
 * Sprites share a texture and add a rectangle, pivot and name.
 */
#include "engine/Sprite.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PngDecode.h"
#include "engine/Resources.h"
#include "engine/Threads.h"

namespace engine {
namespace {

// The counter is atomic so that textures created on different threads still get different ids. It
// starts at 1, so 0 is not given to the first texture.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Adding 0.5 before the cut rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives
// 255.5, cut to 255.
std::uint8_t ToByte(float v) {
    return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Guards against decoding absurd images from damaged files.
constexpr int kMaxSide = 8192;

std::string FileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name;
}

}  // namespace

// Negative sides become 0. The pixel buffer is sized from the clamped members, which relies on
// width_ and height_ being declared before pixels_.
Texture::Texture(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * std::size_t(height_) * 4, 0),
      id_(NextTextureId()) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> encoded, std::string file)
    : width_(width), height_(height), encoded_(std::move(encoded)), file_(std::move(file)), id_(NextTextureId()) {}

// Tries the engine's own PNG decoder first and falls back to stb for what it refuses, JPEG
// included. PIXELS has the full size for WIDTH x HEIGHT even when the result is false.
bool Texture::DecodeBytes(const std::vector<std::uint8_t>& encoded, int width, int height,
                          std::vector<std::uint8_t>& pixels) {
    pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    if (png::DecodeRgba(encoded.data(), encoded.size(), width, height, pixels.data())) return true;
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load_from_memory(encoded.data(), int(encoded.size()), &w, &h, &n, 4);
    // Clears whatever the first decoder may have written before it gave up, so a damaged picture
    // ends up wholly transparent.
    pixels.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    // The copy below takes its length from the expected size, so a picture of other dimensions
    // must be refused or it would read past stb's buffer.
    bool ok = data && w == width && h == height;
    if (ok) std::copy(data, data + pixels.size(), pixels.begin());
    if (data) stbi_image_free(data);
    return ok;
}

bool Texture::DecodePixels() const {
    if (make_) {
        // The function is taken out and make_ emptied before it runs, so the texture already
        // counts as decoded. The explicit null is needed because a moved-from std::function has no
        // specified content.
        auto make = std::move(make_);
        make_ = nullptr;
        pixels_.assign(std::size_t(width_) * std::size_t(height_) * 4, 0);
        make(pixels_);
        return true;
    }
    bool ok = DecodeBytes(encoded_, width_, height_, pixels_);
    // The bytes go even when decoding failed: the transparent pixels stay, and the damage is not
    // decoded and reported again at each access. Clearing alone would keep the memory, hence the
    // shrink.
    encoded_.clear();
    encoded_.shrink_to_fit();
    return ok;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> pixels) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        pixels.size() != std::size_t(width) * std::size_t(height) * 4)
        return nullptr;
    // Starts from a 0 x 0 texture to get an id without allocating a zeroed buffer that the move
    // would replace at once.
    auto tex = std::make_shared<Texture>(0, 0);
    tex->width_ = width;
    tex->height_ = height;
    tex->pixels_ = std::move(pixels);
    return tex;
}

std::shared_ptr<Texture> Texture::MadeOnFirstUse(int width, int height,
                                                std::function<void(std::vector<std::uint8_t>&)> make) {
    auto tex = std::make_shared<Texture>(0, 0);
    tex->width_ = std::max(width, 0);
    tex->height_ = std::max(height, 0);
    tex->make_ = std::move(make);
    // Without a function there is nothing to wait for, so the pixels are made transparent here;
    // decoded() is true in that case and they must exist.
    if (!tex->make_) tex->pixels_.assign(std::size_t(tex->width_) * std::size_t(tex->height_) * 4, 0);
    return tex;
}

// Late results are dropped, so edits made since the texture decoded itself are not overwritten.
// Pixels of the wrong size are ignored too, and the texture still decodes itself on first use.
void Texture::AdoptDecoded(std::vector<std::uint8_t> pixels) const {
    // A picture made on first use is made, not decoded.
    if (make_ || decoded() || pixels.size() != std::size_t(width_) * std::size_t(height_) * 4) return;
    pixels_ = std::move(pixels);
    encoded_.clear();
    encoded_.shrink_to_fit();
}

void Texture::ReportDamaged() const {
    LogError("Cannot decode the image " + (file_.empty() ? std::string("in memory") : file_));
}

void Texture::DecodeNow() const {
    if (!DecodePixels()) ReportDamaged();
}

void Texture::DecodeAll(const std::vector<const Texture*>& textures) {
    std::vector<const Texture*> todo;
    // Duplicates must go, since two threads decoding the same texture would write the same
    // buffers.
    for (const Texture* t : textures)
        if (t && !t->decoded() && std::find(todo.begin(), todo.end(), t) == todo.end()) todo.push_back(t);
    if (todo.size() < 2) {
        for (const Texture* t : todo) t->DecodeNow();
        return;
    }
    // Bytes rather than vector<bool>, whose packed bits could not be written by several threads at
    // once.
    std::vector<char> ok(todo.size(), 0);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < todo.size();) ok[i] = todo[i]->DecodePixels();
    };
    // The calling thread works too, so it is left out of the count: 5 pictures on 4 usable cores
    // give min(4, 3, 7) = 3 helpers.
    const std::size_t helpers =
        std::min<std::size_t>({todo.size() - 1, std::size_t(threads::UsableCores() - 1), 7});
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    // Damage is logged after the joins, from the calling thread alone.
    for (std::size_t i = 0; i < todo.size(); ++i)
        if (!ok[i]) todo[i]->ReportDamaged();
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    Decode();
    const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Points outside the picture are ignored. The version stays as it is, so the caller must call
// MarkChanged once its edits are done.
void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Decode();
    std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture::Fill(Color c) {
    // Needed although every pixel is overwritten: before decoding the buffer is empty, and a later
    // decoding would replace the fill.
    Decode();
    const std::uint8_t v[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(v, v + 4, &pixels_[i]);
}

std::shared_ptr<Texture> Texture::LoadFromMemory(const std::vector<std::uint8_t>& bytes, int maxSide) {
    // stb takes the length as an int, so larger inputs are refused before the cast.
    if (bytes.empty() || bytes.size() > std::size_t(INT32_MAX)) return nullptr;
    int w = 0, h = 0, n = 0;
    maxSide = std::min(maxSide, kMaxSide);
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n) || w <= 0 || h <= 0 || w > maxSide ||
        h > maxSide)
        return nullptr;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
    if (!data) return nullptr;
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        stbi_image_free(data);
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(w, h);
    std::copy(data, data + std::size_t(w) * h * 4, tex->pixels_.begin());
    stbi_image_free(data);
    return tex;
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::string& file) {
    auto bytes = fs::ReadBytes(file);
    if (!bytes) {
        LogError("Cannot read the image " + file);
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    if (bytes->empty() || bytes->size() > std::size_t(INT32_MAX) ||
        !stbi_info_from_memory(bytes->data(), int(bytes->size()), &w, &h, &n) || w <= 0 || h <= 0 || w > kMaxSide ||
        h > kMaxSide) {
        LogError("Cannot decode the image " + file);
        return nullptr;
    }
    // The constructor taking encoded bytes is private, so make_shared cannot reach it. Damage
    // beyond the header shows up only at the first decoding.
    return std::shared_ptr<Texture>(new Texture(w, h, std::move(*bytes), file));
}

std::shared_ptr<Texture> Texture::LoadFromResource(const std::string& path) {
    auto file = Resources::FindFile(path, {".png", ".jpg", ".jpeg"});
    if (!file) {
        LogError("Missing image resource \"" + path + "\"");
        return nullptr;
    }
    return LoadFromFile(*file);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name, Vec2 pivot) {
    if (!texture) return nullptr;
    // The size must be read before the texture is moved into the call below.
    Rect rect{0, 0, float(texture->width()), float(texture->height())};
    return Create(std::move(texture), rect, pivot, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, std::string name) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->name = std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::LoadFromResource(const std::string& path) {
    auto file = Resources::FindFile(path, {".png"});
    if (!file) {
        LogError("Missing sprite resource \"" + path + "\"");
        return nullptr;
    }
    auto tex = Texture::LoadFromFile(*file);
    if (!tex) return nullptr;
    return CreateForFile(std::move(tex), *file);
}

std::shared_ptr<Sprite> Sprite::CreateForFile(std::shared_ptr<Texture> texture, const std::string& file) {
    std::string name = FileName(file);
    // Cuts at the last dot only: "Bed.old.png" becomes "Bed.old". A name without a dot stays
    // whole.
    name = name.substr(0, name.rfind('.'));
    return Create(std::move(texture), std::move(name));
}

std::shared_ptr<Sprite> SpriteSheet::Get(const std::string& name) const {
    for (auto& s : sprites_)
        if (s->name == name) return s;
    return nullptr;
}

std::shared_ptr<SpriteSheet> SpriteSheet::LoadFromResource(const std::string& path) {
    if (!Resources::FolderExists(path)) {
        LogError("Missing sprite sheet \"" + path + "\"");
        return nullptr;
    }
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->path = path;
    // A picture that fails to load is skipped, so the sheet can hold fewer sprites than the folder
    // has PNG files.
    for (auto& resource : Resources::ListFolder(path, {".png"}))
        if (auto sprite = Resources::Load<Sprite>(resource)) sheet->sprites_.push_back(std::move(sprite));
    return sheet;
}

}  // namespace engine
