/*
 * Shows one picture at a time from a list read off the album, and lets the player step through it
 * or delete from it. Opening reads the list and shows its last entry, the newest. Previous, next
 * and the confirmed delete end in Show, which redraws the popup from pictures_. That list is a
 * copy, so a delete reads the album again before drawing. asking_ links the two delete taps.
 */
#include "game/aids/ClueAlbumController.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "game/core/Language.h"
#include "game/aids/AidsBar.h"
#include "game/presentation/Sound.h"

using namespace engine;

Routine ClueAlbumController::OnActiveLayout() {
    pictures_ = ClueAlbum::Pictures();
    Show(pictures_.empty() ? 0 : pictures_.size() - 1);
    co_await NextFrame();
}

// INDEX must be inside the list; on an empty list it is not used for reading and callers pass 0.
// Clearing asking_ and rewriting the counter here is what takes the delete question back.
void ClueAlbumController::Show(std::size_t index) {
    shown_ = index;
    asking_ = false;
    const bool any = !pictures_.empty();
    auto* photo = Find("Photo") ? Find("Photo")->GetComponent<RawImage>() : nullptr;
    auto* counter = Find("Counter") ? Find("Counter")->GetComponent<Text>() : nullptr;
    auto* empty = Find("Empty") ? Find("Empty")->GetComponent<Text>() : nullptr;
    if (!photo || !counter || !empty) {
        LogError("ClueAlbumController: the album needs \"Photo\", \"Counter\" and \"Empty\"");
        return;
    }
    // A picture that fails to load hides the photo but keeps its place in the counter.
    photo->texture = any ? ClueAlbum::Load(pictures_[index]) : nullptr;
    photo->gameObject()->SetActive(photo->texture != nullptr);
    counter->SetText(any ? std::to_string(index + 1) + " / " + std::to_string(pictures_.size()) : "");
    empty->SetText(any ? "" : SystemText("AlbumEmpty"));
    for (const char* button : {"ButtonPrevious", "ButtonNext", "ButtonDelete"})
        if (GameObject* o = Find(button)) o->SetActive(any);
    if (GameObject* title = Find("Title"))
        if (auto* label = title->GetComponent<Text>()) label->SetText(SystemText("AlbumTitle"));
}

void ClueAlbumController::OnClickPrevious() {
    if (pictures_.empty()) return;
    Sound::PlaySE("pyoko", 1);
    // Wraps round: with 3 pictures, going back from 0 shows 2.
    Show(shown_ == 0 ? pictures_.size() - 1 : shown_ - 1);
}

void ClueAlbumController::OnClickNext() {
    if (pictures_.empty()) return;
    Sound::PlaySE("pyoko", 1);
    Show(shown_ + 1 >= pictures_.size() ? 0 : shown_ + 1);
}

void ClueAlbumController::OnClickDelete() {
    if (pictures_.empty()) return;
    Sound::PlaySE("pyoko", 1);
    if (!asking_) {
        asking_ = true;
        if (GameObject* o = Find("Counter"))
            if (auto* counter = o->GetComponent<Text>()) counter->SetText(SystemText("AlbumDeleteAsk"));
        return;
    }
    ClueAlbum::Remove(shown_);
    pictures_ = ClueAlbum::Pictures();
    // shown_ stays, so the next newer picture moves into the gap. Deleting the last of 3 leaves
    // shown_ at 2 and two pictures, and min(2, 1) shows 1. The empty case is split off because
    // size() - 1 is unsigned and would wrap.
    Show(pictures_.empty() ? 0 : std::min(shown_, pictures_.size() - 1));
    if (AidsBar* bar = AidsBar::Current()) bar->Refresh();
}

void ClueAlbumController::OnClickClose() {
    asking_ = false;
    Sound::PlaySE("pyoko", 1);
    Object::Destroy(gameObject());
}

NR_REGISTER_COMPONENT(ClueAlbumController) {
    type.Base<LayoutController>()
        .Method("OnClickPrevious", &ClueAlbumController::OnClickPrevious)
        .Method("OnClickNext", &ClueAlbumController::OnClickNext)
        .Method("OnClickDelete", &ClueAlbumController::OnClickDelete)
        .Method("OnClickClose", &ClueAlbumController::OnClickClose);
}
