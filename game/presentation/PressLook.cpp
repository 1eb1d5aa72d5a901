/*
 * Sinks and darkens a held button and puts it back on release. Press, release and disable all go
 * through Hold, which remembers in faces_ the colours it replaced.
 */
#include "game/presentation/PressLook.h"

#include "engine/Registry.h"

using namespace engine;

void PressLook::Hold(bool down) {
    // Repeats are dropped, so a disable after a release cannot raise the object twice.
    if (down == held_) return;
    held_ = down;
    Transform* t = transform();
    if (!t) return;
    t->localPosition.y += down ? -depth : depth;
    if (down) {
        // The object's own picture and, where the object is only a tap area, its "Picture".
        faces_.clear();
        std::vector<GameObject*> owners = {gameObject()};
        if (Transform* picture = t->Find("Picture")) owners.push_back(picture->gameObject());
        for (GameObject* o : owners)
            if (auto* face = o->GetComponent<Graphic>()) {
                faces_.emplace_back(Ref<Graphic>(face), face->color);
                face->color = {face->color.r * shade, face->color.g * shade, face->color.b * shade, face->color.a};
            }
    } else {
        // Only red, green and blue return; alpha stays current, so a fade made during the hold
        // survives.
        for (auto& [face, colour] : faces_)
            if (face) face->color = {colour.r, colour.g, colour.b, face->color.a};
        faces_.clear();
    }
}

NR_REGISTER_COMPONENT(PressLook) {}
