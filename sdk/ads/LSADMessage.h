#pragma once
// The messages the native ad SDK sends back, and what they do to the show in progress.
//
// The native side addresses a message to a named scene object: the result messages go to
// "LSADPlexaMgr", the pause messages to "LarkspursAdMgr". A message is read into an LSADMessage
// first: an unknown object or method is an error (logged by the receiver, and the message
// dropped); the argument, a description of the ad, is passed on as text whatever its bytes
// (decoded leniently, at most kLSADMaxArgBytes). The handler then applies it: one show holds
// one pair of actions, and exactly one of them runs for it, however many answers follow.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace com::vettle::larkspurs {

enum class LSADMessageKind {
    ShowSuccess,   // onShowSuccessCallback
    ShowFailed,    // onShowFailedCallback
    ADComplete,    // onADCompleteCallback
    ADClick,       // onADClickCallback
    ADClose,       // onADCloseCallback
    BannerLoaded,  // onBannerLoadedCallback
    BannerShow,    // onBannerShowCallback
    BannerClose,   // onBannerCloseCallback
    BannerError,   // onBannerErrorCallback
    GamePause,     // SEND_GAME_PAUSE
    GameLive,      // SEND_GAME_LIVE
};

struct LSADMessage {
    LSADMessageKind kind;
    std::string arg;
};

constexpr const char* kLSADResultObject = "LSADPlexaMgr";
constexpr const char* kLSADPauseObject = "LarkspursAdMgr";
// Longest argument passed on (a longer one is cut); the native side sends a short description.
constexpr std::size_t kLSADMaxArgBytes = 4096;

const char* LSADMethodName(LSADMessageKind kind);
// The object the message is addressed to.
const char* LSADObjectName(LSADMessageKind kind);

// Reads METHOD(ARG) sent to OBJECT. None, with the reason in ERROR, for anything else than the
// messages above. The pause messages take no argument; whatever text comes with them is ignored.
std::optional<LSADMessage> ParseLSADMessage(std::string_view object, std::string_view method, std::string_view arg,
                                            std::string& error);

// Receiver of the banner messages.
class ILSADSDKBannerCallback {
public:
    virtual ~ILSADSDKBannerCallback() = default;
    virtual void onBannerLoaded(const std::string& pStr) = 0;
    virtual void onBannerShow(const std::string& pStr) = 0;
    virtual void onBannerClose(const std::string& pStr) = 0;
    virtual void onBannerError(const std::string& pStr) = 0;
};

// The show in progress and the banner listener; applies the result messages.
class LSADShowState {
public:
    using Action = std::function<void()>;

    // A new interstitial or video show. A show still waiting for its answer counts as failed: its
    // failure action runs first, so that every show gets exactly one answer.
    void BeginShow(Action success, Action fail);
    // The show could not be handed to the native side: its failure action runs at once.
    void FailShow();
    void SetBannerListener(ILSADSDKBannerCallback* listener) { bannerListener_ = listener; }
    bool HasPendingShow() const { return successAction_ || failAction_; }

    // Applies a result message (the pause messages are not handled here).
    void Handle(const LSADMessage& message);

private:
    // Takes the pair out before running one of them, so that an action that starts a new show
    // keeps it.
    void RunSuccess();
    void RunFail();

    Action successAction_;
    Action failAction_;
    ILSADSDKBannerCallback* bannerListener_ = nullptr;
};

}  // namespace com::vettle::larkspurs
