#pragma once
// Shares a text, a link and a picture (a given one or a fresh screenshot) through the phone's
// share sheet. Pictures are written as JPEG to the data folder's datas/screencapture.jpg.
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "sdk/core/SingletonMono.h"

namespace engine {
class Texture;
}

namespace com::vettle::larkspurs {

class LarkspursNativeShare : public SingletonMono<LarkspursNativeShare> {
public:
    // Shares TEXTURE, or a screenshot when it is null.
    static void ShareTexture(const std::string& title, const std::string& desc, const std::string& url,
                             std::shared_ptr<engine::Texture> texture);
    static void ShareScreenShot(const std::string& title, const std::string& desc, const std::string& url);
    void Share(const std::string& title, const std::string& desc, const std::string& url, const std::string& imagePath);

    static std::string WorkingDirectory();
    static std::string PictureFile();

    static inline bool isEditor = false;

private:
    engine::Routine SharePicture(std::string title, std::string desc, std::string url,
                                 std::shared_ptr<engine::Texture> texture);
};

}  // namespace com::vettle::larkspurs
