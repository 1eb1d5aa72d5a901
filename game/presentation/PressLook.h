#pragma once
// The held look of a puzzle's button, knob or key: while the pointer holds it down its face sinks
// a few pixels and darkens, and it comes back on release (or when it is hidden while held).
// Added by the views to their inputs; the tap itself is handled elsewhere.
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/UI.h"

class PressLook : public engine::Component, public engine::IPointerPressHandler, public engine::IPointerReleaseHandler {
public:
    static constexpr float depth = 6.0f;   // design pixels the face sinks
    static constexpr float shade = 0.8f;   // the held face's brightness

    void OnPointerPress(engine::PointerEventData&) override { Hold(true); }
    void OnPointerRelease(engine::PointerEventData&) override { Hold(false); }
    bool held() const { return held_; }

protected:
    void OnDisable() override { Hold(false); }

private:
    void Hold(bool down);
    bool held_ = false;
    std::vector<std::pair<engine::Ref<engine::Graphic>, engine::Color>> faces_;
};
