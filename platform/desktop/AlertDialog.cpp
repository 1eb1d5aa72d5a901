/*
 * Keeps alerts in a first-in, first-out queue whose front is the one on screen, and tells the view
 * when to draw or hide it. Show and Dismiss both go through PresentFront, which logs the alert and
 * hands it to the view, if there is one.
 */
#include "platform/desktop/AlertDialog.h"

#include <deque>

#include "engine/Automation.h"
#include "engine/Log.h"
#include "platform/desktop/AlertDialogView.h"

namespace platform {
namespace {

struct State {
    std::deque<Alert> queue;
    std::shared_ptr<AlertView> view = std::make_shared<CanvasAlertView>();
};

State& S() {
    static State state;
    return state;
}

void PresentFront() {
    auto& s = S();
    if (s.queue.empty()) return;
    const Alert& a = s.queue.front();
    engine::Log("[AlertDialog]" + a.title + ": " + a.message);
    if (s.view) s.view->Present(a);
}

// "dismiss-alert" presses the dismiss button of the alert being shown (a check: fails when
// none is showing).
[[maybe_unused]] const bool kCommand = [] {
    engine::Automation::AddCommand("dismiss-alert", 0, 0, [](const engine::Automation::Context&) {
        if (AlertDialogs::Dismiss()) return engine::Automation::Outcome{engine::Automation::Status::Passed, ""};
        return engine::Automation::Outcome{engine::Automation::Status::Failed, "no alert is showing"};
    });
    return true;
}();

}  // namespace

void AlertDialogs::Show(const std::string& title, const std::string& message) {
    auto& s = S();
    s.queue.push_back({title, message});
    // A size of one means the queue was empty before; otherwise the alert waits for Dismiss to
    // reach it.
    if (s.queue.size() == 1) PresentFront();
}

// The pointer refers into the queue, so it must not be kept across Dismiss or Reset.
const Alert* AlertDialogs::Current() {
    auto& s = S();
    return s.queue.empty() ? nullptr : &s.queue.front();
}

std::size_t AlertDialogs::Count() {
    return S().queue.size();
}

bool AlertDialogs::Dismiss() {
    auto& s = S();
    if (s.queue.empty()) return false;
    engine::Log("[AlertDialog]dismissed: " + s.queue.front().title);
    s.queue.pop_front();
    // Hide has to come before PresentFront, or it would close the alert just presented.
    if (s.view) s.view->Hide();
    PresentFront();
    return true;
}

void AlertDialogs::SetView(std::shared_ptr<AlertView> view) {
    auto& s = S();
    s.view = std::move(view);
    // The new view takes over the current alert without logging it again.
    if (s.view && !s.queue.empty()) s.view->Present(s.queue.front());
}

void AlertDialogs::Reset() {
    auto& s = S();
    s.queue.clear();
    s.view = std::make_shared<CanvasAlertView>();
}

}  // namespace platform
