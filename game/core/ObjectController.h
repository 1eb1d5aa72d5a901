#pragma once
// The map from object name to scene object that each screen, popup, room and detail controller
// keeps of its own tree. Entries hold weak handles: an entry whose object has been destroyed reads
// as missing until a later scan replaces it by name.
#include <map>
#include <string>

#include "engine/Object.h"

// A name map that hands out live objects only.
class ObjectMap {
public:
    // The object registered under NAME, or null when none is or it has been destroyed.
    engine::GameObject* operator[](const std::string& name) const;
    engine::GameObject* Get(const std::string& name) const { return (*this)[name]; }
    bool ContainsKey(const std::string& name) const { return Get(name) != nullptr; }
    void Set(const std::string& name, engine::GameObject* object);
    std::size_t size() const { return entries_.size(); }
    // Registers every descendant of TARGET (inactive ones too, depth first, children in order;
    // a later one replaces an earlier one of the same name). TARGET itself is not registered.
    void Scan(engine::GameObject* target);

private:
    std::map<std::string, engine::Ref<engine::GameObject>> entries_;
};

class ObjectController : public engine::Component {
public:
    // Scans TARGET's tree into MAP.
    static void GetAllGameObject(engine::GameObject* target, ObjectMap& map) { map.Scan(target); }
};
