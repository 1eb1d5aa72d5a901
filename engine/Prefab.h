#pragma once
// Prefabs and scene files: JSON object trees.
//
//   {"name": "Room2", "active": true, "position": [0, 0, 0], "rotation": 0, "scale": [1, 1],
//    "size": [640, 1136], "pivot": [0.5, 0.5], "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
//    "components": [{"type": "Room2Controller", "enabled": true, "someField": 3}],
//    "children": [ ...objects..., {"prefab": "Prefabs/Other", "name": "Renamed", "position": [1, 2]} ]}
//
// A scene file is {"objects": [ ...root objects... ]}. Unknown component types, fields, keys and
// reference paths are content errors: a logged line naming the file and the object path, counted
// for the content check, and the rest of the tree still loads.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Registry.h"

namespace engine {

class Prefab {
public:
    static std::shared_ptr<Prefab> LoadFromResource(const std::string& path);
    std::string path;
    std::shared_ptr<const Json> root;
};

struct ObjectOrigin {
    std::string file;
    std::shared_ptr<const Json> root;  // the file's document, kept alive
    const Json* node = nullptr;        // this object's node inside it
};

// Instantiates the prefab at resource PATH under PARENT (null: a root of the active scene),
// keeping the prefab root's local placement. Null, with a logged error, when it is missing.
GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// A copy of ORIGINAL (rebuilt from the data it came from, with its current name, placement and
// active flag) under PARENT.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

namespace prefab {
// Builds a detached tree (no lifecycle calls yet) from NODE. References are collected in CTX.
// DEPTH counts nested prefabs, TREE_DEPTH the objects above NODE; past either limit the subtree
// is a content error and left out.
std::shared_ptr<GameObject> Build(const Json& node, const std::shared_ptr<const Json>& doc, LoadContext& ctx,
                                  const std::string& parentPath, int depth = 0, int treeDepth = 0);
// Reads DOC as a scene file into SCENE's roots and brings them to life. False when unreadable.
bool LoadSceneInto(class Scene* scene, const std::string& resourcePath);
// Parses a JSON resource, logging a clear error when it is missing or malformed.
std::shared_ptr<const Json> ParseResource(const std::string& path);
}  // namespace prefab

}  // namespace engine
