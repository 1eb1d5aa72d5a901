#pragma once
// Draws the alert being shown as an in-game modal: a persistent overlay canvas above every other
// canvas, a shade over the whole screen that takes every tap meant for the game beneath, a panel
// with the title and the message, and one dismiss button ("AlertDismissButton", labelled "OK").
#include "engine/Object.h"
#include "platform/desktop/AlertDialog.h"

namespace platform {

class CanvasAlertView : public AlertView {
public:
    static constexpr const char* kRootName = "[AlertDialog]";
    static constexpr const char* kButtonName = "AlertDismissButton";
    static constexpr int kSortingOrder = 30000;

    void Present(const Alert& alert) override;
    void Hide() override;

private:
    void Build();
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> title_;
    engine::Ref<engine::GameObject> message_;
};

}  // namespace platform
