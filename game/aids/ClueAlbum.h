#pragma once
// The clue camera's pictures: at most kCapacity PNG files in the data folder's "ClueAlbum"
// folder, listed oldest first in its "album.json". A new picture beyond the capacity replaces
// the oldest. Nothing here ever leaves the device.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Texture;
}

class ClueAlbum {
public:
    static constexpr std::size_t kCapacity = 12;
    static constexpr const char* kFolder = "ClueAlbum";
    static constexpr const char* kIndex = "album.json";

    struct Picture {
        std::string file;  // name inside the folder
        int width = 0, height = 0;
    };

    static std::string Folder();
    // The pictures, oldest first. A listed file that is gone is left out (logged).
    static std::vector<Picture> Pictures();
    // Saves PICTURE as the newest, dropping the oldest beyond the capacity. False (logged) when it
    // cannot be written; the album is then as it was.
    static bool Add(const engine::Texture& picture);
    // Removes picture INDEX (oldest first); false when there is none.
    static bool Remove(std::size_t index);
    // Removes every picture and the list.
    static void EraseAll();
    // The picture's pixels, or null (logged) when its file is missing or damaged.
    static std::shared_ptr<engine::Texture> Load(const Picture& picture);

    // The part AREA (pixels from the top left) of SCREEN, scaled down to fit MAX_W x MAX_H
    // keeping its shape: what a picture keeps of a frame.
    static std::shared_ptr<engine::Texture> Framed(const engine::Texture& screen, engine::Rect area, int maxW, int maxH);

private:
    static bool WriteIndex(const std::vector<Picture>& pictures);
};
