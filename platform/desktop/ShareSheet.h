#pragma once
// The desktop's share sheet: the shared text and picture are written under the data folder's
// shared/ and handed to the desktop (xdg-open) where there is one.
#include <string>
#include <vector>

namespace platform {

class ShareSheet {
public:
    // Writes TEXT to shared/share.txt and copies the picture at IMAGE_PATH (may be empty) into
    // shared/, then opens what was written. Returns the files written. Throws std::runtime_error
    // when the text cannot be written.
    static std::vector<std::string> Open(const std::string& text, const std::string& imagePath);
    static std::string Folder();  // the data folder's shared/
};

}  // namespace platform
