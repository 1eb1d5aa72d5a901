/*
 * Keeps one listener list per event key and walks it synchronously when the event is sent. The
 * header's templates turn an id and a layer into a key, Wrap finds or creates the list for it, and
 * Add, Remove or Fire then works on that list. Send holds its own shared pointer to the list, so a
 * listener may clear the map during delivery without destroying the list being walked.
 */
#include "sdk/core/GameEventMgr.h"

#include <vector>

#include "engine/Log.h"

namespace com::vettle::larkspurs {
namespace {
constexpr std::size_t kInitialRoom = 50;
}

std::string EventKeyText(TGlobalEvents key) {
    switch (key) {
        case TGlobalEvents::PAUSE_GAME:
            return "PAUSE_GAME";
        case TGlobalEvents::LIVE_GAME:
            return "LIVE_GAME";
        case TGlobalEvents::APP_ISBACKGROUND:
            return "APP_ISBACKGROUND";
        case TGlobalEvents::APP_ISFOCUS:
            return "APP_ISFOCUS";
        case TGlobalEvents::UI_LOCALIZE:
            return "UI_LOCALIZE";
        case TGlobalEvents::RECORD_PURCHASE_REQUEST:
            return "RECORD_PURCHASE_REQUEST";
        case TGlobalEvents::RECORD_PURCHASE_PURCHASE_SUCCESS:
            return "RECORD_PURCHASE_PURCHASE_SUCCESS";
        case TGlobalEvents::RECORD_PURCHASE_PURCHASE_FAIL:
            return "RECORD_PURCHASE_PURCHASE_FAIL";
        case TGlobalEvents::RECORD_PURCHASE_PURCHASE_SUCCESSONLY:
            return "RECORD_PURCHASE_PURCHASE_SUCCESSONLY";
    }
    return std::to_string(static_cast<std::int32_t>(key));
}

// ----- ListenerWrap -----

GameEventMgr::ListenerWrap::~ListenerWrap() {
    // Unlink iteratively: a long chain of shared nodes would otherwise be freed recursively.
    while (head_) {
        auto next = std::move(head_->next);
        head_ = std::move(next);
    }
}

bool GameEventMgr::ListenerWrap::Add(OnEvent listener) {
    // Stays set after the last listener is removed, so Fire then returns true although it calls
    // nobody.
    created_ = true;
    for (Node* n = head_.get(); n; n = n->next.get())
        if (n->listener == listener) return false;
    auto node = std::make_shared<Node>();
    node->listener = std::move(listener);
    node->prev = tail_;
    Node* raw = node.get();
    if (tail_)
        tail_->next = std::move(node);
    else
        head_ = std::move(node);
    tail_ = raw;
    return true;
}

void GameEventMgr::ListenerWrap::Remove(const OnEvent& listener) {
    for (Node* n = head_.get(); n; n = n->next.get()) {
        if (!(n->listener == listener)) continue;
        // Keep the node alive while it is unlinked: the link that owns it is overwritten.
        std::shared_ptr<Node> self = n->prev ? n->prev->next : head_;
        if (n->next)
            n->next->prev = n->prev;
        else
            tail_ = n->prev;
        if (n->prev)
            n->prev->next = n->next;
        else
            head_ = n->next;
        // Dropped because it is a raw pointer: a walk may keep this node alive after its
        // predecessor has been freed.
        n->prev = nullptr;
        n->removed = true;
        return;
    }
}

bool GameEventMgr::ListenerWrap::Fire(int key, const EventParams& param) {
    if (!created_) return false;
    std::shared_ptr<Node> node = head_;
    while (node) {
        if (node->removed) {
            node = node->next;
            continue;
        }
        // Taken before the call, in case the listener removes its own node. With A, B, C, if A
        // removes itself the walk resumes at B; if A removes B instead, A's updated link leads
        // straight to C.
        std::shared_ptr<Node> remembered = node->next;
        OnEvent listener = node->listener;
        listener(key, param);
        // The live link comes first because it sees nodes appended during the call. The remembered
        // node may be removed by now, which the check at the top of the loop handles.
        node = !node->removed && node->next ? node->next : remembered;
    }
    return true;
}

std::size_t GameEventMgr::ListenerWrap::Count() const {
    std::size_t n = 0;
    for (Node* p = head_.get(); p; p = p->next.get()) ++n;
    return n;
}

// ----- GameEventMgr -----

GameEventMgr::GameEventMgr() {
    mAllListenerMap.reserve(kInitialRoom);
}

bool GameEventMgr::RangeWarning(const std::string& keyText) {
    engine::LogWarning("键值超出TEventLayer的极限范围:" + keyText);
    return false;
}

void GameEventMgr::AlreadyRegisteredWarning(const std::string& keyText) {
    engine::LogWarning("Already Register Same Event:" + keyText);
}

// Send and Unsubscribe pass false for create and get null for an unknown key, so sending alone
// adds no entry to the map.
std::shared_ptr<GameEventMgr::ListenerWrap> GameEventMgr::Wrap(int eventKey, bool create) {
    auto it = mAllListenerMap.find(eventKey);
    if (it != mAllListenerMap.end()) return it->second;
    if (!create) return nullptr;
    auto wrap = std::make_shared<ListenerWrap>();
    mAllListenerMap.emplace(eventKey, wrap);
    return wrap;
}

// A layer owns a contiguous key range: layer value 2 covers 2 * 65536 = 131072 up to 196607. Keys
// are collected first because erasing the element the range loop stands on would invalidate its
// iterator.
void GameEventMgr::CleanUp(LayerEnum layer) {
    int first = EventKey(layer, 0);
    int last = EventKey(layer, TEventLayer::maxEventCount - 1);
    std::vector<int> keys;
    for (auto& [key, wrap] : mAllListenerMap)
        if (key >= first && key <= last) keys.push_back(key);
    for (int key : keys) mAllListenerMap.erase(key);
}

void GameEventMgr::CleanUpAll() {
    mAllListenerMap = {};
    mAllListenerMap.reserve(kInitialRoom);
}

}  // namespace com::vettle::larkspurs
