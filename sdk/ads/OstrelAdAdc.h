#pragma once
// Requests to the publisher's house-ad service: the message for the interstitial threshold, JSON
// texts and banner images. Completions run on the main thread, in a later frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/WebAdInfo.h"

namespace engine {
class GameObject;
class Object;
class Texture;
}  // namespace engine

namespace com::vettle::larkspurs {

class OstrelAdAdc {
public:
    using OnText = std::function<void(const std::string&)>;
    using OnInfo = std::function<void(const std::optional<WebAdInfo>&)>;
    using OnTexture = std::function<void(engine::GameObject*, std::shared_ptr<engine::Texture>)>;

    // What a faulty or hostile service can make us hold: a list body, an image body, an image's
    // sides once decoded.
    static constexpr std::size_t kMaxJsonBytes = 64 * 1024;
    static constexpr std::size_t kMaxImageBytes = 2 * 1024 * 1024;
    static constexpr int kMaxImageSide = 4096;

    // The house-ad message for the interstitial threshold (no "v" in the query).
    static void FetchOstrelAdcInfo(const std::string& packageName, const std::string& channelName, OnInfo onSuccess,
                                   OnText onFail);
    // GET a JSON text, 2-second time-outs. OWNER (may be null): see engine::Http::Get.
    static void HTTPReqJson(const std::string& uri, OnText onSuccess, OnText onFail, engine::Object* owner = nullptr);
    // GET an http or https image, 10-second time-outs, decoded into a texture. Cancelled when
    // PARENT is destroyed.
    static void HTTPFetchTexture(engine::GameObject* parent, const std::string& url, OnTexture onSuccess, OnText onFail);

    // The request addresses. PLATFORM is "android" or "ios".
    static std::string ThresholdUrl(const std::string& packageName, const std::string& channelName);
    static std::string PanelUrl(const std::string& platform, const std::string& packageName,
                                const std::string& channelName, int versionCode);
    // VALUE percent-encoded for a query (RFC 3986 unreserved characters stay as they are).
    static std::string EscapeQueryValue(const std::string& value);
    // The body with trailing line ends, spaces, ";" and "," removed; empty when that is not a
    // braced JSON text.
    static std::optional<std::string> BracedJson(const std::string& body);
};

}  // namespace com::vettle::larkspurs
