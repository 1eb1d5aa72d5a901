/*
 * Sends clicks to listeners and ties UI fields to their names in data. A click passes the
 * interactable check in Button, then onClick runs the calls read from data, then the functions
 * added in code. The registrations bind names to members, so changing a string there changes what
 * data must write.
 */
#include "engine/UI.h"

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite) return;
    transform()->sizeDelta = sprite->nativeSize();
}

int Listeners::AddListener(std::function<void()> fn) {
    // Ids count up from 1 and are not reused, so removing an old id twice cannot hit a newer
    // listener.
    int id = nextId_++;
    fns_.emplace_back(id, std::move(fn));
    return id;
}

void Listeners::RemoveListener(int id) {
    std::erase_if(fns_, [id](auto& entry) { return entry.first == id; });
}

void Listeners::RemoveAllListeners() { fns_.clear(); }

void Listeners::Invoke() const {
    // Copied because a listener may add or remove listeners while these loops run; one removed
    // during the call still runs this time.
    auto bound = calls;
    auto fns = fns_;
    for (auto& c : bound) c.Invoke();
    for (auto& [id, fn] : fns)
        if (fn) fn();
}

bool Button::IsInteractable() const { return interactable && ui::GroupsInteractable(gameObject()); }

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

bool FieldCodec<Listeners>::Read(const Json& j, LoadContext& ctx, Listeners& out) {
    return FieldCodec<std::vector<Call>>::Read(j, ctx, out.calls);
}

NR_REGISTER_COMPONENT(SpriteRenderer) {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

NR_REGISTER_COMPONENT(Graphic) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

NR_REGISTER_COMPONENT(Image) {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("preserveAspect", &Image::preserveAspect)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

NR_REGISTER_COMPONENT(RawImage) {
    type.Base<Graphic>().Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

NR_REGISTER_COMPONENT(Button) {
    type.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
}

}  // namespace engine
