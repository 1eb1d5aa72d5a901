/*
 * Turns raw native messages into typed ones and settles the pending show with them.
 * ParseLSADMessage checks method, object and argument against one table and yields an LSADMessage
 * or an error text. LSADShowState keeps the success and failure actions given to BeginShow until
 * Handle receives the message that decides between them. Banner messages go to a listener instead
 * and leave the pair alone.
 */
#include "sdk/ads/LSADMessage.h"

#include <array>
#include <cstdint>

#include "engine/Log.h"

namespace com::vettle::larkspurs {
namespace {

struct MessageInfo {
    LSADMessageKind kind;
    const char* method;
    const char* object;
};

// Info indexes this table by the enum's value, so the rows must stand in the order of
// LSADMessageKind, with one row for each kind.
constexpr std::array<MessageInfo, 11> kMessages{{
    {LSADMessageKind::ShowSuccess, "onShowSuccessCallback", kLSADResultObject},
    {LSADMessageKind::ShowFailed, "onShowFailedCallback", kLSADResultObject},
    {LSADMessageKind::ADComplete, "onADCompleteCallback", kLSADResultObject},
    {LSADMessageKind::ADClick, "onADClickCallback", kLSADResultObject},
    {LSADMessageKind::ADClose, "onADCloseCallback", kLSADResultObject},
    {LSADMessageKind::BannerLoaded, "onBannerLoadedCallback", kLSADResultObject},
    {LSADMessageKind::BannerShow, "onBannerShowCallback", kLSADResultObject},
    {LSADMessageKind::BannerClose, "onBannerCloseCallback", kLSADResultObject},
    {LSADMessageKind::BannerError, "onBannerErrorCallback", kLSADResultObject},
    {LSADMessageKind::GamePause, "SEND_GAME_PAUSE", kLSADPauseObject},
    {LSADMessageKind::GameLive, "SEND_GAME_LIVE", kLSADPauseObject},
}};

const MessageInfo& Info(LSADMessageKind kind) {
    return kMessages[static_cast<std::size_t>(kind)];
}

// Well-formed UTF-8 without NUL, overlong forms or surrogates.
bool IsText(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<std::uint8_t>(s[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // N is the number of continuation bytes the lead byte asks for. A stray continuation byte
        // (0x80 to 0xBF) gives 0 and is refused, as is a sequence running past the end.
        std::size_t n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (n == 0 || c > 0xF4 || i + n >= s.size()) return false;
        // Keeps the payload bits of the lead byte. For E2 82 AC, n is 2 and the mask 0x0F, so cp
        // goes from 0x2 to 0x82 to 0x20AC, the euro sign.
        std::uint32_t cp = c & (0x3F >> n);
        for (std::size_t k = 1; k <= n; ++k) {
            auto cc = static_cast<std::uint8_t>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point that needs n continuation bytes. C0 80 decodes to 0, below 0x80,
        // and is refused as overlong.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

const char* LSADMethodName(LSADMessageKind kind) {
    return Info(kind).method;
}

const char* LSADObjectName(LSADMessageKind kind) {
    return Info(kind).object;
}

// ERROR is written only when nullopt is returned. Foreign names are cut to 64 bytes in it, so a
// huge one cannot flood the text.
std::optional<LSADMessage> ParseLSADMessage(std::string_view object, std::string_view method, std::string_view arg,
                                            std::string& error) {
    const MessageInfo* found = nullptr;
    for (const MessageInfo& m : kMessages)
        if (method == m.method) found = &m;
    if (!found) {
        error = "unknown message \"" + std::string(method.substr(0, 64)) + "\"";
        return std::nullopt;
    }
    if (object != found->object) {
        error = std::string(found->method) + " sent to \"" + std::string(object.substr(0, 64)) + "\", not to " +
                found->object;
        return std::nullopt;
    }
    // Pause and resume need no argument, so whatever came with them is dropped unchecked.
    if (found->kind == LSADMessageKind::GamePause || found->kind == LSADMessageKind::GameLive)
        return LSADMessage{found->kind, ""};
    // The length is tested first, so an oversized argument is not scanned.
    if (arg.size() > kLSADMaxArgBytes) {
        error = std::string(found->method) + ": argument of " + std::to_string(arg.size()) + " bytes (at most " +
                std::to_string(kLSADMaxArgBytes) + ")";
        return std::nullopt;
    }
    if (!IsText(arg)) {
        error = std::string(found->method) + ": argument is not UTF-8 text";
        return std::nullopt;
    }
    return LSADMessage{found->kind, std::string(arg)};
}

void LSADShowState::BeginShow(Action success, Action fail) {
    if (HasPendingShow()) {
        engine::LogWarning("[LSADSDK]a new show replaces one still waiting for its answer; that one counts as failed");
        // Must run before the new pair is stored, since RunFail clears both actions.
        RunFail();
    }
    successAction_ = std::move(success);
    failAction_ = std::move(fail);
    // An empty pair still marks the show as waiting.
    if (!successAction_) successAction_ = [] {};
    if (!failAction_) failAction_ = [] {};
}

void LSADShowState::FailShow() {
    RunFail();
}

// Both actions are cleared before the call, so the callback may begin another show without losing
// its new pair, and a repeated message finds nothing left to run. RunFail works the same way.
void LSADShowState::RunSuccess() {
    Action run = std::move(successAction_);
    successAction_ = nullptr;
    failAction_ = nullptr;
    if (run) run();
}

void LSADShowState::RunFail() {
    Action run = std::move(failAction_);
    successAction_ = nullptr;
    failAction_ = nullptr;
    if (run) run();
}

// A show counts as successful when the ad closes, not when it appears or completes. After
// ShowFailed has cleared the pair, a late ADClose does nothing.
void LSADShowState::Handle(const LSADMessage& message) {
    switch (message.kind) {
        case LSADMessageKind::ShowSuccess:
        case LSADMessageKind::BannerLoaded:
            break;
        case LSADMessageKind::ShowFailed:
            engine::Log("onShowFailedCallback");
            if (failAction_)
                RunFail();
            else
                engine::Log("onShowFailedCallback - failAction is null");
            break;
        case LSADMessageKind::ADComplete:
            engine::Log("onADCompleteCallback");
            break;
        case LSADMessageKind::ADClick:
            engine::Log("onADClickCallback");
            break;
        case LSADMessageKind::ADClose:
            engine::Log("onADCloseCallback");
            if (successAction_) RunSuccess();
            break;
        case LSADMessageKind::BannerShow:
            // Without a listener the banner message is dropped.
            if (bannerListener_) bannerListener_->onBannerShow(message.arg);
            break;
        case LSADMessageKind::BannerClose:
            if (bannerListener_) bannerListener_->onBannerClose(message.arg);
            break;
        case LSADMessageKind::BannerError:
            if (bannerListener_) bannerListener_->onBannerError(message.arg);
            break;
        case LSADMessageKind::GamePause:
        case LSADMessageKind::GameLive:
            break;
    }
}

}  // namespace com::vettle::larkspurs
