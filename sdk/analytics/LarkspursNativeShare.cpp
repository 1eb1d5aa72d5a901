/*
 * Turns a share request into a coroutine that writes the picture to one fixed JPEG file and then
 * hands text, link and file path to the native share sheet. ShareScreenShot is ShareTexture with a
 * null texture, and ShareTexture starts SharePicture on the singleton, which ends by calling
 * Share. A picture that cannot be captured or written does not stop the share: an empty path goes
 * on instead.
 */
#include "sdk/analytics/LarkspursNativeShare.h"

#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "engine/Registry.h"
#include "engine/Screenshot.h"
#include "sdk/core/LSCoreUtils.h"

namespace com::vettle::larkspurs {

std::string LarkspursNativeShare::WorkingDirectory() {
    return engine::Application::persistentDataPath() + "/datas";
}

// One fixed name, so each share overwrites the picture of the one before.
std::string LarkspursNativeShare::PictureFile() {
    return WorkingDirectory() + "/screencapture.jpg";
}

void LarkspursNativeShare::ShareTexture(const std::string& title, const std::string& desc, const std::string& url,
                                        std::shared_ptr<engine::Texture> texture) {
    LarkspursNativeShare* share = Instance();
    share->StartCoroutine(share->SharePicture(title, desc, url, std::move(texture)));
}

void LarkspursNativeShare::ShareScreenShot(const std::string& title, const std::string& desc, const std::string& url) {
    ShareTexture(title, desc, url, nullptr);
}

// Takes its arguments by value because the coroutine runs on after ShareTexture has returned, when
// references to the caller's strings could dangle.
engine::Routine LarkspursNativeShare::SharePicture(std::string title, std::string desc, std::string url,
                                                   std::shared_ptr<engine::Texture> texture) {
    std::string folder = WorkingDirectory();
    if (!engine::fs::Exists(folder)) {
        engine::Log("create temp screenshot directory");
        engine::fs::MakeDirs(folder);
    }
    co_await engine::EndOfFrame();

    // The screenshot is taken after the frame has been drawn, so it shows what the player sees.
    if (!texture) texture = engine::Screenshot::Capture();
    bool written = texture && engine::Screenshot::SaveJpeg(*texture, PictureFile());
    if (!written) engine::LogError("[LarkspursNativeShare]cannot write " + PictureFile() + "; sharing without it");
    // Gives up this coroutine's hold on the texture before the waits, so it does not keep the
    // memory through them.
    texture.reset();
    co_await engine::EndOfFrame();

    co_await engine::Seconds(0.2f);
    Instance()->Share(title, desc, url, written ? PictureFile() : std::string());
}

void LarkspursNativeShare::Share(const std::string& title, const std::string& desc, const std::string& url,
                                 const std::string& imagePath) {
    // When SharePicture calls this in the editor, the file has been written already; just the
    // native call is left out.
    if (isEditor) return;
    // The share sheet is a native service; its failure must not reach the player as an error.
    try {
        LSCoreUtils::SocialShare(title, desc, url, imagePath);
    } catch (const std::exception& e) {
        engine::LogError(std::string("[LarkspursNativeShare]share failed: ") + e.what());
    }
}

}  // namespace com::vettle::larkspurs

using com::vettle::larkspurs::LarkspursNativeShare;
NR_REGISTER_COMPONENT(LarkspursNativeShare) {}
