#pragma once
// The event bus's listener callback: takes the event key and the argument list. Two callbacks
// are equal when they call the same method on the same object, however and whenever each was
// made, so a subscriber can unsubscribe with a freshly made one:
//
//   bus.Subscribe(TGlobalEvents::PAUSE_GAME, OnEvent::Bind<&Sound::OnPause>(this), layer);
//   bus.Unsubscribe(TGlobalEvents::PAUSE_GAME, OnEvent::Bind<&Sound::OnPause>(this), layer);
//
// Callbacks made from a free function compare equal when the function is the same; callbacks
// made from any other callable are equal only to their own copies.
#include <any>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace com::vettle::larkspurs {

using EventParams = std::vector<std::any>;

class OnEvent {
public:
    using Function = void (*)(int key, const EventParams& param);

    OnEvent() = default;
    OnEvent(Function fn) : method_(&typeid(Function)), function_(fn), call_(fn) {}

    template <auto Method, class C>
    static OnEvent Bind(C* object) {
        OnEvent e;
        e.target_ = static_cast<const void*>(object);
        e.method_ = &typeid(MethodTag<Method>);
        e.call_ = [object](int key, const EventParams& param) { (object->*Method)(key, param); };
        return e;
    }

    // A callback with its own identity (a lambda with captures, for example).
    static OnEvent From(std::function<void(int, const EventParams&)> fn) {
        OnEvent e;
        auto token = std::make_shared<char>();
        e.target_ = token.get();
        e.token_ = std::move(token);
        e.method_ = &typeid(void);
        e.call_ = std::move(fn);
        return e;
    }

    void operator()(int key, const EventParams& param) const { call_(key, param); }
    explicit operator bool() const { return bool(call_); }

    friend bool operator==(const OnEvent& a, const OnEvent& b) {
        if (!a.method_ || !b.method_) return !a.method_ && !b.method_;
        return a.target_ == b.target_ && a.function_ == b.function_ && *a.method_ == *b.method_;
    }

private:
    template <auto Method>
    struct MethodTag {};
    const void* target_ = nullptr;
    const std::type_info* method_ = nullptr;
    Function function_ = nullptr;
    std::shared_ptr<char> token_;
    std::function<void(int, const EventParams&)> call_;
};

}  // namespace com::vettle::larkspurs
