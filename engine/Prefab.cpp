/*
 * Turns parsed JSON object trees into live game objects, for scene files, prefabs and copies of
 * existing objects. Build walks a node recursively and returns a detached tree, collecting errors
 * and deferred reference lookups in a LoadContext. The callers then keep one order: build, set the
 * context's root or roots, run the deferred functions, and only then call ObjectSystem::Attach,
 * which starts Awake and OnEnable. Each object made from a plain node holds an ObjectOrigin that
 * shares the parsed document, and the copying overload of Instantiate builds again from it.
 */
#include "engine/Prefab.h"

#include <set>

#include "engine/Log.h"
#include "engine/ObjectSystem.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Limits prefabs inside prefabs. The tree depth limit cannot stop a prefab whose root node names
// itself, because that step passes treeDepth on unchanged; this one refuses a "prefab" node met at
// depth 32.
constexpr int kMaxNesting = 32;
// Objects below objects, nested prefabs included. Far deeper than any screen needs, and shallow
// enough that building (and later walking) the tree stays well inside the stack.
constexpr int kMaxTreeDepth = 128;

// The keys Build accepts on an object node. Any other key is reported as an error, but the object
// is still built; "comment" is accepted and has no effect.
const std::set<std::string>& ObjectKeys() {
    static const std::set<std::string> keys{"name",   "active", "position",  "rotation",  "scale",    "size",
                                            "pivot",  "anchorMin", "anchorMax", "components", "children", "prefab",
                                            "comment"};
    return keys;
}

// An absent key leaves OUT as it is, so a nested prefab instance keeps the prefab's value for
// whatever its node does not override.
template <class T>
void ReadTransformField(const Json& node, const char* key, T& out, LoadContext& ctx) {
    if (node.contains(key)) FieldCodec<T>::Read(node[key], ctx, out);
}

void ApplyPlacement(const Json& node, GameObject* o, LoadContext& ctx) {
    Transform* t = o->transform();
    ReadTransformField(node, "position", t->localPosition, ctx);
    ReadTransformField(node, "rotation", t->localRotation, ctx);
    if (node.contains("scale")) {
        Vec3 s = t->localScale;
        // Two numbers set z to 1 rather than keeping the old z: over a scale of (1, 1, 5), [2, 3]
        // gives (2, 3, 1), while [2, 3, 4] gives (2, 3, 4).
        if (FieldCodec<Vec3>::Read(node["scale"], ctx, s)) t->localScale = {s.x, s.y, node["scale"].size() == 3 ? s.z : 1.0f};
    }
    ReadTransformField(node, "size", t->sizeDelta, ctx);
    ReadTransformField(node, "pivot", t->pivot, ctx);
    ReadTransformField(node, "anchorMin", t->anchorMin, ctx);
    ReadTransformField(node, "anchorMax", t->anchorMax, ctx);
    if (node.contains("active")) {
        bool active = true;
        if (FieldCodec<bool>::Read(node["active"], ctx, active)) o->SetActive(active);
    }
}

// Fills in a component completely, its enabled flag included, before attaching it to O. A bad type
// drops the whole component; an unknown field drops only that field.
void AddComponent(GameObject* o, const Json& c, LoadContext& ctx) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        ctx.Error("a component needs a \"type\", found " + c.dump());
        return;
    }
    std::string type = c["type"].get<std::string>();
    const TypeInfo* info = Registry::Find(type);
    if (!info) {
        ctx.Error("unknown component type \"" + type + "\"");
        return;
    }
    if (!info->make) {
        ctx.Error("component type \"" + type + "\" cannot be created from data");
        return;
    }
    auto component = info->make();
    for (auto& [key, value] : c.items()) {
        if (key == "type" || key == "comment") continue;
        if (key == "enabled") {
            bool on = true;
            if (FieldCodec<bool>::Read(value, ctx, on)) component->SetEnabled(on);
            continue;
        }
        auto* field = info->FindField(key);
        if (!field) {
            ctx.Error("type \"" + type + "\" has no field \"" + key + "\"");
            continue;
        }
        (*field)(*component, value, ctx);
    }
    o->AttachComponent(std::move(component));
}

}  // namespace

// Only parses; objects are built at each Instantiate. Null when the resource is missing or
// malformed, which ParseResource has already logged.
std::shared_ptr<Prefab> Prefab::LoadFromResource(const std::string& path) {
    auto doc = prefab::ParseResource(path);
    if (!doc) return nullptr;
    auto p = std::make_shared<Prefab>();
    p->path = path;
    p->root = doc;
    return p;
}

namespace prefab {

std::shared_ptr<const Json> ParseResource(const std::string& path) {
    auto text = Resources::LoadText(path);
    if (!text) {
        LogError("Resource not found: \"" + path + "\"");
        return nullptr;
    }
    try {
        return std::make_shared<const Json>(Json::parse(*text));
    } catch (const std::exception& e) {
        // Malformed JSON is counted here as a content error, while a missing resource above is
        // only logged.
        content::CountError();
        LogError("Content error in \"" + path + "\": malformed JSON: " + e.what());
        return nullptr;
    }
}

// NODE must lie inside DOC, because the origin stores a raw pointer to it and relies on DOC to
// keep it alive. A null return has already been reported in the context.
std::shared_ptr<GameObject> Build(const Json& node, const std::shared_ptr<const Json>& doc, LoadContext& ctx,
                                  const std::string& parentPath, int depth, int treeDepth) {
    if (treeDepth >= kMaxTreeDepth) {
        ctx.objectPath = parentPath;
        ctx.Error("objects nest more than " + std::to_string(kMaxTreeDepth) + " deep; the deeper ones are left out");
        return nullptr;
    }
    if (!node.is_object()) {
        // Building an earlier sibling leaves its own path in the context, so the parent's path is
        // put back before reporting.
        ctx.objectPath = parentPath;
        ctx.Error("an object must be a JSON object, found " + node.dump());
        return nullptr;
    }
    std::shared_ptr<GameObject> object;
    if (node.contains("prefab")) {
        // A nested prefab instance: its own tree, then this node's overrides.
        std::string nested = node["prefab"].is_string() ? node["prefab"].get<std::string>() : "";
        if (depth >= kMaxNesting) {
            ctx.Error("prefab \"" + nested + "\" nests too deeply (a cycle?)");
            return nullptr;
        }
        auto sub = Resources::Load<Prefab>(nested);
        if (!sub) {
            ctx.objectPath = parentPath;
            ctx.Error("missing prefab \"" + nested + "\"");
            return nullptr;
        }
        // The nested prefab gets its own context, so its references are resolved against its own
        // root, before this node's name, placement and children are applied. Only its error count
        // is passed up.
        LoadContext subCtx;
        subCtx.file = nested;
        // The nested root takes the place of this node, so depth grows and treeDepth does not. For
        // a child below it is the other way round.
        object = Build(*sub->root, sub->root, subCtx, "", depth + 1, treeDepth);
        if (!object) return nullptr;
        subCtx.root = object.get();
        for (auto& fn : subCtx.deferred) fn(subCtx);
        ctx.errors += subCtx.errors;
    } else {
        std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "GameObject";
        object = GameObject::MakeDetached(name);
        auto origin = std::make_shared<ObjectOrigin>();
        origin->file = ctx.file;
        origin->root = doc;
        origin->node = &node;
        object->origin = origin;
    }
    // For a nested prefab this replaces the name from its file, and it must come before the path
    // is formed: "Renamed" under "Room2" is reported as "Room2/Renamed".
    if (node.contains("name") && node["name"].is_string()) object->SetName(node["name"].get<std::string>());
    std::string path = parentPath.empty() ? object->name() : parentPath + "/" + object->name();
    ctx.objectPath = path;
    for (auto& [key, value] : node.items())
        if (!ObjectKeys().count(key)) ctx.Error("unknown key \"" + key + "\"");
    ApplyPlacement(node, object.get(), ctx);
    if (node.contains("components") && !node.contains("prefab")) {
        if (!node["components"].is_array()) ctx.Error("\"components\" must be an array");
        else
            for (auto& c : node["components"]) {
                ctx.objectPath = path;
                AddComponent(object.get(), c, ctx);
            }
    }
    if (node.contains("children")) {
        if (!node["children"].is_array()) ctx.Error("\"children\" must be an array");
        else
            for (auto& childNode : node["children"]) {
                auto child = Build(childNode, doc, ctx, path, depth, treeDepth + 1);
                // A child that failed is skipped and its siblings still load.
                if (!child) continue;
                ObjectSystem::AdoptDetached(object.get(), std::move(child));
            }
    }
    ctx.objectPath = path;
    return object;
}

bool LoadSceneInto(Scene* scene, const std::string& resourcePath) {
    auto doc = ParseResource(resourcePath);
    if (!doc) return false;
    const Json* objects = nullptr;
    // A bare array is accepted as the list of roots too.
    if (doc->is_object() && doc->contains("objects")) objects = &(*doc)["objects"];
    else if (doc->is_array()) objects = doc.get();
    LoadContext ctx;
    ctx.file = resourcePath;
    if (!objects || !objects->is_array()) {
        ctx.Error("a scene file is {\"objects\": [...]}");
        return false;
    }
    std::vector<std::shared_ptr<GameObject>> roots;
    for (auto& node : *objects)
        if (auto root = Build(node, doc, ctx, "")) roots.push_back(root);
    // Every root is built before any deferred function runs, and all of those run before the first
    // Attach. References can therefore be looked up across roots, and no Awake runs before that is
    // done.
    for (auto& r : roots) ctx.roots.push_back(r.get());
    for (auto& fn : ctx.deferred) fn(ctx);
    for (auto& r : roots) ObjectSystem::Attach(r, nullptr, scene);
    return true;
}

}  // namespace prefab

GameObject* Instantiate(const Prefab& p, Transform* parent) {
    LoadContext ctx;
    ctx.file = p.path;
    auto object = prefab::Build(*p.root, p.root, ctx, "");
    if (!object) return nullptr;
    ctx.root = object.get();
    for (auto& fn : ctx.deferred) fn(ctx);
    // Taken before the move below empties the pointer. The caller gets a plain pointer and no
    // ownership.
    GameObject* raw = object.get();
    ObjectSystem::Attach(std::move(object), parent, nullptr);
    return raw;
}

GameObject* Instantiate(const std::string& path, Transform* parent) {
    auto p = Resources::Load<Prefab>(path);
    if (!p) return nullptr;
    return Instantiate(*p, parent);
}

// Component fields and children come from the JSON node, so changes made to them at run time are
// not carried over.
GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    std::shared_ptr<GameObject> object;
    if (original->origin && original->origin->node) {
        LoadContext ctx;
        ctx.file = original->origin->file;
        object = prefab::Build(*original->origin->node, original->origin->root, ctx, "");
        if (!object) return nullptr;
        ctx.root = object.get();
        for (auto& fn : ctx.deferred) fn(ctx);
    } else {
        LogWarning("Instantiate: " + original->Path() + " was made in code; only its name and placement are copied");
        object = GameObject::MakeDetached(original->name());
    }
    // Applied after the build, since the node supplied the values from the file.
    object->SetName(original->name());
    Transform* from = original->transform();
    Transform* to = object->transform();
    to->localPosition = from->localPosition;
    to->localRotation = from->localRotation;
    to->localScale = from->localScale;
    to->sizeDelta = from->sizeDelta;
    to->pivot = from->pivot;
    to->anchorMin = from->anchorMin;
    to->anchorMax = from->anchorMax;
    // Copies the object's own flag: an original that is inactive only because of its parent gives
    // a copy whose flag is on.
    object->SetActive(original->activeSelf());
    GameObject* raw = object.get();
    ObjectSystem::Attach(std::move(object), parent, nullptr);
    return raw;
}

}  // namespace engine
