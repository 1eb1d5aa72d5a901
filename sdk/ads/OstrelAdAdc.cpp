/*
 * Builds the house-ad service's request addresses and runs the GET requests whose bodies become
 * JSON text, a parsed message or a texture. FetchOstrelAdcInfo builds on HTTPReqJson, which, like
 * HTTPFetchTexture, first turns the response into a failure text and looks at the body only when
 * that text is empty. Null callbacks are skipped, so a caller that passes no failure callback
 * hears nothing of a failure. No state is kept between calls: the service address is read from the
 * settings each time, and a completion works on what its lambda captured.
 */
#include "sdk/ads/OstrelAdAdc.h"

#include <cctype>

#include "engine/Application.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "sdk/core/LarkspursSettings.h"

namespace com::vettle::larkspurs {
namespace {

constexpr double kJsonTimeout = 2;
constexpr double kImageTimeout = 10;

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 127 become where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Base() {
    // The address builders append "/ads/", so trailing slashes are dropped here; a setting ending
    // in "//" still yields a single slash before "ads".
    std::string base = LarkspursSettings::houseAdServiceURL;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

// The message and log line of a request that did not finish with a success status; empty for a
// success.
std::string FailureOf(const engine::HttpResponse& r) {
    using engine::HttpOutcome;
    switch (r.outcome) {
        case HttpOutcome::Finished: {
            if (r.IsSuccess()) return "";
            // Any other status fails the request, so that callers always hear back.
            std::string message = "HTTP " + std::to_string(r.status);
            engine::LogError("Request Finished with status " + message);
            return message;
        }
        case HttpOutcome::Error: {
            std::string message = "Request Finished with Error! " + (r.error.empty() ? "No Exception" : r.error);
            engine::LogError(message);
            return message;
        }
        case HttpOutcome::Aborted:
            engine::LogWarning("Request Aborted!");
            return "Request Aborted!";
        case HttpOutcome::ConnectionTimedOut:
            engine::LogError("Connection Timed Out!");
            return "Connection Timed Out!";
        case HttpOutcome::ProcessingTimedOut:
            engine::LogError("Processing the request Timed Out!");
            return "Processing the request Timed Out!";
    }
    // Reached only by an outcome outside the cases above. The text must not be empty, because
    // callers read an empty result as success.
    return "Request failed";
}

}  // namespace

std::string OstrelAdAdc::EscapeQueryValue(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte on unsigned values, so the shift below gives an index from 0 to 15. A
    // space (0x20) becomes "%20", and a two-byte UTF-8 character such as C3 A9 becomes "%C3%A9".
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string OstrelAdAdc::ThresholdUrl(const std::string& packageName, const std::string& channelName) {
    // Every platform other than IPhonePlayer asks as "android".
    std::string platform = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? "ios" : "android";
    return Base() + "/ads/?p=" + platform + "&b=" + EscapeQueryValue(packageName) +
           "&f=json&c=" + EscapeQueryValue(channelName);
}

std::string OstrelAdAdc::PanelUrl(const std::string& platform, const std::string& packageName,
                                  const std::string& channelName, int versionCode) {
    return Base() + "/ads/?p=" + platform + "&b=" + EscapeQueryValue(packageName) +
           "&f=json&v=" + std::to_string(versionCode) + "&c=" + EscapeQueryValue(channelName);
}

std::optional<std::string> OstrelAdAdc::BracedJson(const std::string& body) {
    std::string text = body;
    while (!text.empty() && std::string_view("\r\n ;,").find(text.back()) != std::string_view::npos) text.pop_back();
    // The size test comes first because front() and back() are undefined on an empty string, and a
    // lone brace is no object. A body `{"a":1};` followed by a line end passes as `{"a":1}`; one
    // with a leading space is refused, since only the end is trimmed.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') return std::nullopt;
    return text;
}

void OstrelAdAdc::HTTPReqJson(const std::string& uri, OnText onSuccess, OnText onFail, engine::Object* owner) {
    engine::HttpRequest request{uri, kJsonTimeout, kJsonTimeout, kMaxJsonBytes};
    // The callbacks are captured by value because the completion runs after this function has
    // returned.
    engine::Http::Get(request, owner, [onSuccess, onFail](const engine::HttpResponse& r) {
        std::string failure = FailureOf(r);
        if (!failure.empty()) {
            if (onFail) onFail(failure);
            return;
        }
        auto text = BracedJson(r.text());
        if (!text) {
            if (onFail) onFail("not a valid json");
            return;
        }
        if (onSuccess) onSuccess(*text);
    });
}

void OstrelAdAdc::HTTPFetchTexture(engine::GameObject* parent, const std::string& url, OnTexture onSuccess,
                                   OnText onFail) {
    // Without a colon, find returns npos and substr yields the whole string, so a relative path
    // such as "img/a.png" is refused here. Lowering the scheme lets "HTTPS:" through.
    std::string scheme = Lower(url.substr(0, url.find(':')));
    if (scheme != "http" && scheme != "https") {
        if (onFail) onFail("not an http address");
        return;
    }
    engine::Ref<engine::GameObject> owner(parent);
    // The byte limit bounds only the download. A small compressed file can still decode to a huge
    // picture, so the sides are capped separately when decoding: 4096 by 4096 at four bytes a
    // pixel is already 64 MiB.
    engine::HttpRequest request{url, kImageTimeout, kImageTimeout, kMaxImageBytes};
    engine::Http::Get(request, parent, [owner, onSuccess, onFail](const engine::HttpResponse& r) {
        std::string failure = FailureOf(r);
        if (!failure.empty()) {
            if (onFail) onFail(failure);
            return;
        }
        // A body that is no image (or a picture too large to decode) fails like a bad request.
        auto texture = engine::Texture::LoadFromMemory(r.body, kMaxImageSide);
        if (!texture) {
            if (onFail) onFail("not an image");
            return;
        }
        if (onSuccess) onSuccess(owner.get(), std::move(texture));
    });
}

void OstrelAdAdc::FetchOstrelAdcInfo(const std::string& packageName, const std::string& channelName, OnInfo onSuccess,
                                     OnText onFail) {
    // Request failures and unbraced bodies go straight to onFail, which is handed on unchanged;
    // only the parse step is handled here.
    HTTPReqJson(
        ThresholdUrl(packageName, channelName),
        [onSuccess, onFail](const std::string& text) {
            // A braced text is not yet a message ("{oops}"): a parse failure goes to onFail.
            std::optional<WebAdInfo> info;
            try {
                info = FrameworkUtils::JsonDeserialize<WebAdInfo>(text);
            } catch (const std::exception& e) {
                if (onFail) onFail(e.what());
                return;
            }
            // Called outside the try block, so an exception thrown by the callback is not reported
            // as a parse failure. The value is still an optional, and the receiver has to check it
            // before use.
            if (onSuccess) onSuccess(info);
        },
        onFail);
}

}  // namespace com::vettle::larkspurs
