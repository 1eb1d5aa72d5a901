/*
 * Fills and reads the name map; lookups go through the weak handle, so a destroyed object comes
 * back as null.
 */
#include "game/core/ObjectController.h"

#include "engine/Registry.h"

using namespace engine;

GameObject* ObjectMap::operator[](const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.get();
}

void ObjectMap::Set(const std::string& name, GameObject* object) { entries_[name] = Ref<GameObject>(object); }

void ObjectMap::Scan(GameObject* target) {
    if (!target) return;
    Transform* t = target->transform();
    for (std::size_t i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        // Registered before its own children, so a descendant of the same name takes over the
        // entry.
        Set(child->name(), child);
        Scan(child);
    }
}

NR_REGISTER_COMPONENT(ObjectController) {}
