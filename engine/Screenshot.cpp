// Pictures of the screen: each backend draws the frame off-screen (OffscreenFrame), stb encodes it.
#include "engine/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>

#include <filesystem>

#include "engine/FileSystem.h"
#include "engine/FrameList.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

namespace engine {
namespace {

// A bare file name such as "shot.png" has an empty parent path. That counts as success without
// calling MakeDirs, since there is no folder to create.
bool MakeParent(const std::string& path) {
    auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() || fs::MakeDirs(parent.string());
}

}  // namespace

std::shared_ptr<Texture> Screenshot::Capture() {
    return OffscreenFrame::Render(0, 0, FrameView::Game);
}
// Filters a draw list collected for this call instead of switching the objects off, so the scene
// itself needs no restoring afterwards.
std::shared_ptr<Texture> Screenshot::CaptureWithout(const std::vector<const GameObject*>& hidden) {
    frame::Frame f = frame::Collect();
    frame::LeaveOut(f, hidden);
    return OffscreenFrame::Render(f, 0, 0, FrameView::Game);
}
std::shared_ptr<Texture> Screenshot::CaptureWindow() {
    return OffscreenFrame::Render(0, 0, FrameView::Window);
}

bool Screenshot::CaptureToFile(const std::string& path) {
    auto image = CaptureWindow();
    if (!image) {
        LogError("Screenshot: the frame could not be drawn");
        return false;
    }
    return SavePng(*image, path);
}

bool Screenshot::SavePng(const Texture& image, const std::string& path) {
    if (image.width() <= 0 || image.height() <= 0) return false;
    if (!MakeParent(path)) {
        LogError("Screenshot: cannot make the folder of " + path);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    // stb takes a plain function pointer, so the lambda captures nothing and reaches the vector
    // through the context argument. It appends, because the encoder may deliver its output in
    // several pieces.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        auto* p = static_cast<std::uint8_t*>(data);
        out->insert(out->end(), p, p + size);
    };
    // Four bytes per pixel and rows without padding: a picture 640 wide has a stride of 2560
    // bytes. Asking for the pixels decodes the texture first if it still waits for that.
    if (!stbi_write_png_to_func(append, &bytes, image.width(), image.height(), 4, image.pixels().data(),
                                image.width() * 4)) {
        LogError("Screenshot: PNG encoding failed for " + path);
        return false;
    }
    // The whole PNG is in memory by now, so a failed encoding leaves whatever PATH held untouched.
    if (!fs::WriteAtomic(path, bytes.data(), bytes.size())) {
        LogError("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

std::vector<std::uint8_t> Screenshot::EncodeJpeg(const Texture& image, int quality) {
    std::vector<std::uint8_t> out;
    if (image.width() <= 0 || image.height() <= 0) return out;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        auto* p = static_cast<std::uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size);
    };
    // On failure the bytes already appended are dropped, so an empty result is the one sign of
    // failure that SaveJpeg has to test. JPEG has no alpha, so transparency is lost.
    if (!stbi_write_jpg_to_func(append, &out, image.width(), image.height(), 4, image.pixels().data(),
                                std::clamp(quality, 1, 100)))
        out.clear();
    return out;
}

bool Screenshot::SaveJpeg(const Texture& image, const std::string& path, int quality) {
    auto bytes = EncodeJpeg(image, quality);
    if (bytes.empty()) {
        LogError("Screenshot: JPEG encoding failed for " + path);
        return false;
    }
    // Reached only with encoded bytes in hand: a failed encoding creates no folder, whereas
    // SavePng makes the folder before it encodes.
    if (!MakeParent(path) || !fs::WriteAtomic(path, bytes.data(), bytes.size())) {
        LogError("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
