#pragma once
// The SDK's process-wide publish/subscribe bus. Listeners subscribe to an event (id, layer);
// a send calls every listener of that event at once, on the sender's thread, in subscription
// order, with the event key and the argument list. Main thread only; only the creation of the
// bus itself is locked.
//
// Event key = layer * 65536 + id; ids run from 0 to 65535.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "sdk/core/OnEvent.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/TEventLayer.h"

namespace com::vettle::larkspurs {

class GameEventMgr : public Singleton<GameEventMgr> {
public:
    using LayerEnum = TEventLayer::LayerEnum;

    // The listeners of one event key in subscription order. Delivery tolerates listeners that
    // subscribe or unsubscribe while it runs: a listener removed before the walk reaches it is
    // not called, one appended during the walk is.
    class ListenerWrap {
    public:
        ListenerWrap() = default;
        ListenerWrap(const ListenerWrap&) = delete;
        ListenerWrap& operator=(const ListenerWrap&) = delete;
        ~ListenerWrap();
        // Appends LISTENER unless an equal one is present.
        bool Add(OnEvent listener);
        // Removes the first listener equal to LISTENER.
        void Remove(const OnEvent& listener);
        // Calls the listeners in order; false when nothing was ever added.
        bool Fire(int key, const EventParams& param);
        std::size_t Count() const;

    private:
        struct Node {
            OnEvent listener;
            std::shared_ptr<Node> next;  // kept when the node is removed, so a walk can go on
            Node* prev = nullptr;
            bool removed = false;
        };
        bool created_ = false;
        std::shared_ptr<Node> head_;
        Node* tail_ = nullptr;
    };

    static int EventKey(LayerEnum layer, int id) { return static_cast<int>(layer) * TEventLayer::maxEventCount + id; }

    template <class K>
    bool Subscribe(K key, OnEvent fun, LayerEnum layer) {
        std::int64_t id = ToId(key);
        if (!InRange(id)) return RangeWarning(KeyText(key));
        if (!Wrap(EventKey(layer, int(id)), true)->Add(std::move(fun))) {
            AlreadyRegisteredWarning(KeyText(key));
            return false;
        }
        return true;
    }

    template <class K>
    void Unsubscribe(K key, const OnEvent& fun, LayerEnum layer) {
        std::int64_t id = ToId(key);
        if (!InRange(id)) return;
        if (auto wrap = Wrap(EventKey(layer, int(id)), false)) wrap->Remove(fun);
    }

    template <class K, class... P>
    bool Send(K key, LayerEnum layer, P&&... param) {
        std::int64_t id = ToId(key);
        if (!InRange(id)) return RangeWarning(KeyText(key));
        auto wrap = Wrap(EventKey(layer, int(id)), false);
        if (!wrap) return false;
        return wrap->Fire(EventKey(layer, int(id)), EventParams{std::any(std::forward<P>(param))...});
    }

    // Drops every subscription of LAYER / of every layer.
    void CleanUp(LayerEnum layer);
    void CleanUpAll();
    void InitModule() {}

    // The text used for KEY in warnings: an enumeration member's name, otherwise its number.
    template <class K>
    static std::string KeyText(K key) {
        if constexpr (requires {
                          { EventKeyText(key) } -> std::convertible_to<std::string>;
                      })
            return EventKeyText(key);
        else
            return std::to_string(ToId(key));
    }

private:
    friend class SingletonCreator;
    GameEventMgr();

    template <class K>
    static std::int64_t ToId(K key) {
        if constexpr (std::is_enum_v<K>)
            return static_cast<std::int64_t>(static_cast<std::underlying_type_t<K>>(key));
        else
            return static_cast<std::int64_t>(key);
    }
    // Negative ids are refused as well: they would name an event of the layer below.
    static bool InRange(std::int64_t id) { return id >= 0 && id < TEventLayer::maxEventCount; }
    static bool RangeWarning(const std::string& keyText);
    static void AlreadyRegisteredWarning(const std::string& keyText);
    std::shared_ptr<ListenerWrap> Wrap(int eventKey, bool create);

    std::unordered_map<int, std::shared_ptr<ListenerWrap>> mAllListenerMap;
};

}  // namespace com::vettle::larkspurs
