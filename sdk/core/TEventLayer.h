#pragma once
#include <cstdint>
#include <string>

namespace com::vettle::larkspurs {

// Event layers: each owns the block of event keys layer * 65536 .. layer * 65536 + 65535.
class TEventLayer {
public:
    static constexpr int maxEventCount = 65536;
    enum class LayerEnum : std::int32_t {
        KERNEL_EVT = 0,
        UI_EVT = 1,
        AUDIO_EVT = 2,
        GAMEPLAY_EVT = 3,
        LARKSPURS_INTERNAL = 4,
    };
};

// The SDK's own event ids.
enum class TGlobalEvents : std::int32_t {
    PAUSE_GAME = 1000,
    LIVE_GAME = 1001,
    APP_ISBACKGROUND = 1002,
    APP_ISFOCUS = 1003,
    UI_LOCALIZE = 1004,
    RECORD_PURCHASE_REQUEST = 6000,
    RECORD_PURCHASE_PURCHASE_SUCCESS = 6001,
    RECORD_PURCHASE_PURCHASE_FAIL = 6002,
    RECORD_PURCHASE_PURCHASE_SUCCESSONLY = 6003,
};

// The member's name ("APP_ISFOCUS"), or its number when it has none.
std::string EventKeyText(TGlobalEvents key);

class TGameEventMgrSettings {};

// Components that subscribe when they are created and unsubscribe when they are destroyed.
class IGameEventReceiver {
public:
    virtual ~IGameEventReceiver() = default;
    virtual void RegisterEvents() = 0;
    virtual void UnRegisterEvents() = 0;
};

class IGameEventSender {
public:
    virtual ~IGameEventSender() = default;
};

}  // namespace com::vettle::larkspurs
