/*
 * Turns a native ad message, given as object, method and argument text, into a typed LSADMessage,
 * then applies it to the show in progress. ParseLSADMessage looks the method up in one table,
 * checks the object it was sent to and cleans the argument into valid UTF-8. LSADShowState stores
 * a show's two actions in BeginShow and runs one of them when Handle sees a failed show or a
 * closed ad, or when FailShow is called. Banner messages go past the actions to the banner
 * listener, if one is set.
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

// Info indexes this table with the enum value, so the rows must stay in the order of
// LSADMessageKind. A new kind needs its row at the matching position and a larger array size.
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

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        // U+1F600 gives F0 9F 98 80: bits 18 and up go into the lead byte, then three groups of
        // six bits follow.
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The code point of the sequence of N + 1 bytes at S[I] (its lead byte C), or -1 when the bytes
// are no such sequence. Surrogates are returned as they are, for the caller to pair.
long SequenceAt(std::string_view s, std::size_t i, std::size_t n) {
    if (i + n >= s.size()) return -1;
    // The mask keeps the payload bits of the lead byte: 0x1F for n = 1, 0x0F for 2, 0x07 for 3. E2
    // 82 AC (n = 2) starts with 2, becomes 0x82 and ends as 0x20AC.
    std::uint32_t cp = static_cast<std::uint8_t>(s[i]) & (0x3F >> n);
    for (std::size_t k = 1; k <= n; ++k) {
        auto cc = static_cast<std::uint8_t>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (cc & 0x3F);
    }
    return long(cp);
}

// The ad's description as text: UTF-8, also in the modified form a Java native side writes (NUL
// as C0 80, characters beyond the first plane as surrogate pairs), with every byte that is none
// of these replaced by U+FFFD, and cut at a character boundary to at most kLSADMaxArgBytes.
std::string DecodeDescription(std::string_view s) {
    // Smallest code point that needs n + 1 bytes, indexed by n. It refuses overlong forms: C1 81
    // decodes to 0x41, below 0x80, so both bytes end up replaced.
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    std::string out;
    // Decoding stops once the output has passed the limit, so a huge argument costs no more than a
    // long one. A round adds at most four bytes, and the cut after the loop removes the excess.
    for (std::size_t i = 0; i < s.size() && out.size() <= kLSADMaxArgBytes;) {
        const std::size_t before = out.size();
        auto c = static_cast<std::uint8_t>(s[i]);
        if (c < 0x80) {
            out += char(c);
            ++i;
            continue;
        }
        // Number of continuation bytes the lead byte announces. A stray continuation byte (80 to
        // BF) and F8 and above give 0, which leaves cp at -1 and leads to the replacement below.
        const std::size_t n = c >= 0xF8 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        const long cp = n ? SequenceAt(s, i, n) : -1;
        if (c == 0xC0 && cp == 0) {  // modified UTF-8's NUL
            out += '\0';
            i += 2;
        } else if (cp >= 0xD800 && cp <= 0xDBFF && n == 2) {
            // The second half of a pair is itself a three-byte sequence starting with ED. ED A0 BD
            // ED B8 80 reads as D83D and DE00, which combine to 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            const long low = i + 3 < s.size() && static_cast<std::uint8_t>(s[i + 3]) == 0xED ? SequenceAt(s, i + 3, 2) : -1;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((std::uint32_t(cp) - 0xD800) << 10) + (std::uint32_t(low) - 0xDC00));
                i += 6;
            }
        } else if (cp >= long(kMin[n]) && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
            out.append(s.substr(i, n + 1));
            i += n + 1;
        }
        // Nothing written means that no branch accepted the bytes. Skipping just one byte lets
        // decoding pick up again at the next valid character, and guarantees that the loop
        // advances. A lone three-byte surrogate therefore becomes three replacement characters.
        if (out.size() == before) {
            out += kReplacement;
            ++i;
        }
    }
    if (out.size() > kLSADMaxArgBytes) {
        // out[cut] is the first byte to be dropped; while it is a continuation byte the cut would
        // split a character. With a three-byte character starting at 4095, the cut moves from 4096
        // back to 4095.
        std::size_t cut = kLSADMaxArgBytes;
        while (cut > 0 && (static_cast<std::uint8_t>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

}  // namespace

const char* LSADMethodName(LSADMessageKind kind) {
    return Info(kind).method;
}

const char* LSADObjectName(LSADMessageKind kind) {
    return Info(kind).object;
}

std::optional<LSADMessage> ParseLSADMessage(std::string_view object, std::string_view method, std::string_view arg,
                                            std::string& error) {
    const MessageInfo* found = nullptr;
    for (const MessageInfo& m : kMessages)
        if (method == m.method) found = &m;
    if (!found) {
        // The names are cut to 64 bytes so that a stray message cannot flood the log.
        error = "unknown message \"" + std::string(method.substr(0, 64)) + "\"";
        return std::nullopt;
    }
    if (object != found->object) {
        error = std::string(found->method) + " sent to \"" + std::string(object.substr(0, 64)) + "\", not to " +
                found->object;
        return std::nullopt;
    }
    if (found->kind == LSADMessageKind::GamePause || found->kind == LSADMessageKind::GameLive)
        return LSADMessage{found->kind, ""};
    // The argument only describes the ad: it never decides what the message does, so text the
    // game does not read never costs a reward.
    return LSADMessage{found->kind, DecodeDescription(arg)};
}

void LSADShowState::BeginShow(Action success, Action fail) {
    if (HasPendingShow()) {
        engine::LogWarning("[LSADSDK]a new show replaces one still waiting for its answer; that one counts as failed");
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

void LSADShowState::RunSuccess() {
    // The members are cleared explicitly because a moved-from std::function has an unspecified
    // state, and HasPendingShow relies on both being empty.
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

void LSADShowState::Handle(const LSADMessage& message) {
    switch (message.kind) {
        case LSADMessageKind::ShowSuccess:
        case LSADMessageKind::BannerLoaded:
            break;
        case LSADMessageKind::ShowFailed:
            engine::Log("onShowFailedCallback");
            // Once a show has been answered both actions are empty, so a repeated failure message
            // is only logged.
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
            // Closing the ad is what earns the success action; ShowSuccess and ADComplete leave
            // the pair waiting. A close that follows a failure finds no action and does nothing.
            if (successAction_) RunSuccess();
            break;
        case LSADMessageKind::BannerShow:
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
