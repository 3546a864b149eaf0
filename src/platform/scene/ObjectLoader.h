#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/LoadContext.h"

// Builds object trees from scene and prefab data. Trees come out not live (no hooks yet);
// the caller activates them. Any problem throws LoadError naming the file and field, after
// destroying what was built.
//
// An object:   { "name", "tag", "layer", "active", "transform": { "position", "rotation",
//                "scale" }, "components": [ { "type": "Rigidbody", "enabled": true, ...fields } ],
//                "children": [ ...objects ] }
// An instance: { "prefab": "Stickman/Player", "name", "active", "transform", "children",
//                "set": { "Rigidbody": { "mass": 2 }, "spine0/spine1:HingeJoint": { ... } } }
class ObjectLoader {
public:
    // One object tree (a prefab file's root).
    static GameObject* BuildTree(const nlohmann::json& data, LoadContext& ctx);
    // The "objects" list of a scene file.
    static std::vector<GameObject*> BuildScene(const nlohmann::json& data, LoadContext& ctx);

private:
    static GameObject* BuildObject(const nlohmann::json& data, GameObject* parent,
                                   LoadContext& ctx, std::vector<GameObject*>& built);
    static void ReadObjectProperties(const nlohmann::json& data, GameObject* go, LoadContext& ctx);
    static void ApplyOverrides(const nlohmann::json& set, GameObject* root, LoadContext& ctx);
};
