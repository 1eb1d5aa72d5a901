#pragma once
// The in-game stand-in for the phone's native alert: a modal with a title, a message and one
// dismiss button. Alerts queue up; the oldest is shown until it is dismissed, then the next.
// The queue and its log lines live here; an AlertView draws the alert being shown (by default
// the in-game modal of AlertDialogView.h).
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

struct Alert {
    std::string title;
    std::string message;
};

// Draws the alert being shown. Without a view alerts are only logged and kept in the queue.
class AlertView {
public:
    virtual ~AlertView() = default;
    virtual void Present(const Alert& alert) = 0;
    virtual void Hide() = 0;
};

class AlertDialogs {
public:
    // Queues an alert; it is shown at once when no other is showing.
    static void Show(const std::string& title, const std::string& message);
    // The alert being shown, or null.
    static const Alert* Current();
    // Alerts showing or waiting.
    static std::size_t Count();
    // The dismiss button: closes the current alert and shows the next. False when none shows.
    static bool Dismiss();
    // Replaces the view (null: none).
    static void SetView(std::shared_ptr<AlertView> view);
    static void Reset();  // drops every alert and restores the default view (tests)
};

}  // namespace platform
