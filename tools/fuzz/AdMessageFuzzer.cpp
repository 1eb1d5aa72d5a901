// Fuzzes the reading of the native ad SDK's messages and what they do to the show in progress.
// The input is a script, one step per line: "S" begins a show (as the SDK's video and
// interstitial calls do), "F" fails it at the native call, anything else is a message
// OBJECT \t METHOD \t ARGUMENT (missing parts are empty). Whatever arrives:
//   - a message reads back to the object and method it was sent to, its argument valid UTF-8 and
//     short, and unchanged when it was plain ASCII text that fits;
//   - the pause messages keep none of the text that came with them;
//   - every show gets at most one answer, and exactly one once a later show has begun.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "sdk/ads/LSADMessage.h"
#include "tools/fuzz/FuzzInput.h"

namespace lk = com::vettle::larkspurs;

namespace {

struct Listener : lk::ILSADSDKBannerCallback {
    void onBannerLoaded(const std::string& s) override { Check(s); }
    void onBannerShow(const std::string& s) override { Check(s); }
    void onBannerClose(const std::string& s) override { Check(s); }
    void onBannerError(const std::string& s) override { Check(s); }
    static void Check(const std::string& s) {
        if (s.size() > lk::kLSADMaxArgBytes) std::abort();
    }
};

// Well-formed UTF-8: no stray, overlong or surrogate sequence, nothing beyond U+10FFFF.
bool ValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
        if (n == 9 || i + n >= s.size() + (n == 0 ? 1 : 0)) return false;
        std::uint32_t cp = n == 0 ? c : c & (0x3F >> n);
        for (std::size_t k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

bool PlainAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::logging::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lk::LSADShowState state;
    Listener listener;
    state.SetBannerListener(&listener);
    std::vector<int> answers;  // per show
    auto begin = [&] {
        const std::size_t show = answers.size();
        answers.push_back(0);
        state.BeginShow([&answers, show] { ++answers[show]; }, [&answers, show] { ++answers[show]; });
    };

    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::string_view line : fuzz::Split(input, '\n', SIZE_MAX)) {
        if (line == "S") {
            begin();
            continue;
        }
        if (line == "F") {
            state.FailShow();
            continue;
        }
        auto parts = fuzz::Split(line, '\t', 3);
        std::string_view object = parts[0];
        std::string_view method = parts.size() > 1 ? parts[1] : "";
        std::string_view arg = parts.size() > 2 ? parts[2] : "";
        std::string error;
        auto message = lk::ParseLSADMessage(object, method, arg, error);
        if (!message) {
            if (error.empty()) std::abort();
            continue;
        }
        if (method != lk::LSADMethodName(message->kind) || object != lk::LSADObjectName(message->kind)) std::abort();
        if (message->arg.size() > lk::kLSADMaxArgBytes) std::abort();
        const bool pauseKind =
            message->kind == lk::LSADMessageKind::GamePause || message->kind == lk::LSADMessageKind::GameLive;
        if (!ValidUtf8(message->arg)) std::abort();
        if (!pauseKind && PlainAscii(arg) && arg.size() <= lk::kLSADMaxArgBytes && message->arg != arg) std::abort();
        if (pauseKind) {
            if (!message->arg.empty()) std::abort();
        } else {
            state.Handle(*message);
        }
        for (int a : answers)
            if (a > 1) std::abort();
    }
    // A last show settles every earlier one.
    begin();
    for (std::size_t i = 0; i + 1 < answers.size(); ++i)
        if (answers[i] != 1) std::abort();
    engine::logging::ClearCaptured();
    return 0;
}
