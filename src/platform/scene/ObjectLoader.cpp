/*
 * Builds game object trees from parsed scene and prefab data, and undoes the work if anything
 * fails. BuildScene and BuildTree call BuildObject, which creates or clones an object, sets its
 * properties, adds components or applies overrides, and then calls itself for the children. Each
 * created object goes into one shared list, so a throw from any depth can be cleaned up at the
 * top. References are resolved last, once the whole tree stands and its roots are in the context.
 */
#include "platform/scene/ObjectLoader.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Layers.h"

namespace {

// The full set of keys an object may have, including those that BuildObject reads itself. A new
// key must be added here as well, or ReadObjectProperties rejects it.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "components",
                                   "children", "prefab", "set"};

// Entry 2 of "objects" named "Player" becomes objects[2] "Player". Data of the wrong kind gets the
// index alone, because the label is made before BuildObject checks that the entry is an object.
std::string Label(const nlohmann::json& data, std::size_t index, const char* list) {
    std::string label = std::string(list) + "[" + std::to_string(index) + "]";
    if (data.is_object()) {
        auto name = data.find("name");
        if (name != data.end() && name->is_string())
            label += " " + Quoted(name->get<std::string>());
    }
    return label;
}

void DestroyBuilt(std::vector<GameObject*>& built) {
    // Destroying a root frees its children: hold everything by Ref first.
    std::vector<Ref<GameObject>> refs(built.begin(), built.end());
    // The list holds children as well as roots. Only objects without a parent are destroyed
    // directly, and their children go with them.
    for (const Ref<GameObject>& go : refs)
        if (go && !go->transform()->parent()) DestroyImmediate(go.get());
    built.clear();
}

}  // namespace

// Expects data to be an object, which BuildObject has checked. It runs for new objects and prefab
// instances alike: a key that is absent leaves the value untouched, so an instance keeps what its
// prefab set.
void ObjectLoader::ReadObjectProperties(const nlohmann::json& data, GameObject* go,
                                        LoadContext& ctx) {
    for (auto it = data.begin(); it != data.end(); ++it) {
        bool known = false;
        // Unknown keys are refused before anything is set, so a misspelt key is an error and not a
        // silently ignored setting.
        for (const char* k : kObjectKeys) known = known || it.key() == k;
        if (!known) ctx.Fail("unknown object key " + Quoted(it.key()));
    }
    if (auto it = data.find("name"); it != data.end()) {
        if (!it->is_string()) ctx.Fail("name: expected a string");
        go->setName(it->get<std::string>());
    }
    if (auto it = data.find("tag"); it != data.end()) {
        if (!it->is_string() || !Layers::IsTag(it->get<std::string>()))
            ctx.Fail("tag: unknown tag " + Printable(it->dump()));
        go->setTag(it->get<std::string>());
    }
    if (auto it = data.find("layer"); it != data.end()) {
        // Anything but a string counts as unknown, so a layer given as a number, such as 8, fails
        // with the same message as a wrong name.
        int layer = it->is_string() ? Layers::NameToLayer(it->get<std::string>()) : -1;
        if (layer < 0) ctx.Fail("layer: unknown layer " + Printable(it->dump()));
        go->setLayer(layer);
    }
    if (auto it = data.find("active"); it != data.end()) {
        if (!it->is_boolean()) ctx.Fail("active: expected true or false");
        go->SetActive(it->get<bool>());
    }
    if (auto it = data.find("transform"); it != data.end()) {
        auto transform = ctx.Enter("transform");
        if (!it->is_object()) ctx.Fail("expected an object");
        Transform* t = go->transform();
        for (auto f = it->begin(); f != it->end(); ++f) {
            // The two nested scopes make an error here read "transform / position" after the
            // object's label.
            auto field = ctx.Enter(f.key());
            if (f.key() == "position") {
                glm::vec3 p{0.0f};
                FieldCodec<glm::vec3>::Read(*f, p, ctx);
                t->setLocalPosition(p);
            } else if (f.key() == "rotation") {
                glm::quat q{1, 0, 0, 0};
                FieldCodec<glm::quat>::Read(*f, q, ctx);
                t->setLocalRotation(q);
            } else if (f.key() == "scale") {
                glm::vec3 s{1.0f};
                // A single number scales all axes alike: 2 becomes (2, 2, 2).
                if (f->is_number())
                    s = glm::vec3(field_detail::Number<float>(*f, ctx));
                else
                    FieldCodec<glm::vec3>::Read(*f, s, ctx);
                // A list of two numbers gets z = 1 whatever the codec left there, so [2, 3] ends
                // as (2, 3, 1). A z of 0 would flatten the object.
                if (!f->is_number() && f->is_array() && f->size() == 2) s.z = 1;
                t->setLocalScale(s);
            } else {
                ctx.Fail("unknown transform field");
            }
        }
    }
}

// The order of steps matters: the object is recorded in built before later steps can throw,
// overrides come before the file's children, and children come last, with this object as their
// parent. Returns the new object; only the top-level callers use the result, since nested ones are
// already attached.
GameObject* ObjectLoader::BuildObject(const nlohmann::json& data, GameObject* parent,
                                      LoadContext& ctx, std::vector<GameObject*>& built) {
    if (!data.is_object()) ctx.Fail("expected an object");
    auto& registry = ComponentRegistry::instance();
    World& world = World::instance();
    GameObject* go = nullptr;
    if (auto prefab = data.find("prefab"); prefab != data.end()) {
        if (!prefab->is_string()) ctx.Fail("prefab: expected a resource path");
        std::string error;
        GameObject* original = Resources::LoadPrefab(prefab->get<std::string>(), &error);
        if (!original) ctx.Fail("prefab " + Quoted(prefab->get<std::string>()) + ": " + error);
        go = world.Clone(original, nullptr, false);
        // Only the clone's root is recorded; the objects the prefab brought along are its
        // descendants and are destroyed with it.
        built.push_back(go);
        // Instances must see the scene's objects by name, so they join the file's roots.
        if (parent) go->transform()->SetParent(parent->transform(), false);
        // An instance changes the components it got from the prefab through "set" and cannot gain
        // new ones.
        if (data.contains("components")) ctx.Fail("an instance adds no components; use \"set\"");
    } else {
        go = world.CreateObject("GameObject", false);
        built.push_back(go);
        if (parent) go->transform()->SetParent(parent->transform(), false);
    }
    ReadObjectProperties(data, go, ctx);
    if (auto comps = data.find("components"); comps != data.end()) {
        if (!comps->is_array()) ctx.Fail("components: expected a list");
        for (std::size_t i = 0; i < comps->size(); ++i) {
            const nlohmann::json& c = (*comps)[i];
            ComponentTypeInfo* info = nullptr;
            std::string type;
            {
                // This scope closes before the one named after the type opens. Errors about the
                // entry itself say "components[0]", while errors in its fields say "Rigidbody /
                // mass".
                auto item = ctx.Enter("components[" + std::to_string(i) + "]");
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    ctx.Fail("expected { \"type\": name, ...fields }");
                type = c["type"].get<std::string>();
                info = registry.Find(type);
                // A type that is registered but cannot be default-constructed has no create
                // function, and is refused like an unknown one.
                if (!info || !info->create) ctx.Fail("unknown component type " + Quoted(type));
            }
            auto component = ctx.Enter(type);
            Component* added = go->AddComponent(info->create());
            // "enabled" belongs to every component and not to its designer fields, so it is read
            // here; readFields merely tolerates the key.
            if (auto enabled = c.find("enabled"); enabled != c.end()) {
                if (!enabled->is_boolean()) ctx.Fail("enabled: expected true or false");
                added->setEnabled(enabled->get<bool>());
            }
            info->readFields(*added, c, ctx);
        }
    }
    if (auto set = data.find("set"); set != data.end()) {
        if (!data.contains("prefab")) ctx.Fail("\"set\" is only for prefab instances");
        // Runs before the file's own children are added, so override paths can only reach objects
        // that came with the prefab.
        ApplyOverrides(*set, go, ctx);
    }
    if (auto children = data.find("children"); children != data.end()) {
        if (!children->is_array()) ctx.Fail("children: expected a list");
        for (std::size_t i = 0; i < children->size(); ++i) {
            auto child = ctx.Enter(Label((*children)[i], i, "children"));
            BuildObject((*children)[i], go, ctx, built);
        }
    }
    return go;
}

// Each key names a component of the instance and each value holds the fields to change on it.
// Works on the clone, so the prefab template and other instances keep their values.
void ObjectLoader::ApplyOverrides(const nlohmann::json& set, GameObject* root, LoadContext& ctx) {
    auto scope = ctx.Enter("set");
    if (!set.is_object()) ctx.Fail("expected { \"path:Type\": { fields } }");
    auto& registry = ComponentRegistry::instance();
    for (auto it = set.begin(); it != set.end(); ++it) {
        auto entry = ctx.Enter(it.key());
        if (!it->is_object()) ctx.Fail("expected { fields } of the component");
        std::string key = it.key();
        // "spine0/spine1:HingeJoint" splits into path "spine0/spine1" and type "HingeJoint". A key
        // without a colon, such as "Rigidbody", is all type and means the instance's root.
        std::size_t colon = key.rfind(':');
        std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
        std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
        Transform* target = path.empty() ? root->transform() : root->transform()->Find(path);
        if (!target) ctx.Fail("no child " + Quoted(path) + " in the prefab");
        Component* component = nullptr;
        for (const auto& c : target->gameObject()->components()) {
            const ComponentTypeInfo* info = c ? registry.Find(*c) : nullptr;
            // Takes the first component with that registered name; further ones of the same type
            // on the object are not reached.
            if (info && info->name == type) {
                component = c.get();
                break;
            }
        }
        if (!component) ctx.Fail("the prefab object has no " + Quoted(type));
        const ComponentTypeInfo* info = registry.Find(*component);
        if (it->contains("enabled")) {
            if (!(*it)["enabled"].is_boolean()) ctx.Fail("enabled: expected true or false");
            component->setEnabled((*it)["enabled"].get<bool>());
        }
        info->readFields(*component, *it, ctx);
    }
}

// Builds a single root. The root must join the context before ResolveDeferred, because "@"
// references are looked up from there.
GameObject* ObjectLoader::BuildTree(const nlohmann::json& data, LoadContext& ctx) {
    std::vector<GameObject*> built;
    try {
        GameObject* root = BuildObject(data, nullptr, ctx, built);
        ctx.roots().push_back(root);
        ctx.ResolveDeferred();
        return root;
    } catch (...) {
        // Destroys the partial tree, then passes the same exception on, so the message written
        // where the problem occurred is kept.
        DestroyBuilt(built);
        throw;
    }
}

// Here built holds every object made, for clean-up, while roots holds just the top-level ones that
// are returned in file order.
std::vector<GameObject*> ObjectLoader::BuildScene(const nlohmann::json& data, LoadContext& ctx) {
    std::vector<GameObject*> built;
    std::vector<GameObject*> roots;
    try {
        if (!data.is_object()) ctx.Fail("expected { \"objects\": [...] }");
        // Besides "objects", only a "comment" key is accepted, and its content is not looked at.
        for (auto it = data.begin(); it != data.end(); ++it)
            if (it.key() != "objects" && it.key() != "comment")
                ctx.Fail("unknown scene key " + Quoted(it.key()));
        auto objects = data.find("objects");
        if (objects == data.end() || !objects->is_array())
            ctx.Fail("\"objects\" must be a list");
        for (std::size_t i = 0; i < objects->size(); ++i) {
            auto object = ctx.Enter(Label((*objects)[i], i, "objects"));
            roots.push_back(BuildObject((*objects)[i], nullptr, ctx, built));
        }
        // Set only after the loop, so fix-ups see the complete list and the first object may refer
        // to the last.
        ctx.roots() = roots;
        ctx.ResolveDeferred();
        return roots;
    } catch (...) {
        DestroyBuilt(built);
        throw;
    }
}
