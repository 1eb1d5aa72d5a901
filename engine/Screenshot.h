#pragma once
// Pictures of the screen: the current frame drawn off-screen at the screen's size, saved as PNG
// or encoded as JPEG (for sharing).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;
class GameObject;

class Screenshot {
public:
    // The game's screen as it stands now, at its size, without the platform's views (what the
    // game shares).
    static std::shared_ptr<Texture> Capture();
    // The game's screen drawn without the objects HIDDEN and everything under them (a canvas's
    // root object: the whole canvas, an interface over the picture), as if they were not there.
    // Nothing on screen changes.
    static std::shared_ptr<Texture> CaptureWithout(const std::vector<const GameObject*>& hidden);
    // The whole window as it draws the frame now, a banner in its strip included.
    static std::shared_ptr<Texture> CaptureWindow();
    // Captures the window and saves a PNG at PATH (folders are created). False, logged, on failure.
    static bool CaptureToFile(const std::string& path);
    static bool SavePng(const Texture& image, const std::string& path);
    // JPEG bytes at QUALITY 1..100; empty on failure.
    static std::vector<std::uint8_t> EncodeJpeg(const Texture& image, int quality = 90);
    static bool SaveJpeg(const Texture& image, const std::string& path, int quality = 90);
};

}  // namespace engine
