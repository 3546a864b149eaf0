/*
 * Implements the object side of the scene: attaching components, active state, messages by name
 * and lookups. Attach and SetActive bring the object's own state up to date first and only then
 * notify the world, so its callbacks see the finished change. Creation and cloning are handed to
 * the world.
 */
#include "platform/core/GameObject.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject* GameObject::Create(std::string name) {
    return World::instance().CreateObject(std::move(name), true);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component* raw = component.get();
    // Must be computed before the merge below, after which no bit would look new. With Update (2)
    // present, a component with Update and LateUpdate (6) gains 4.
    const std::uint8_t gained = raw->phases() & ~phases_;
    phases_ |= raw->phases();
    components_.push_back(std::move(component));
    ForgetLookups();
    World::instance().OnStructureChanged();
    if (gained) World::instance().OnPhasesGained(this);
    World::instance().OnComponentAttached(raw);
}

int GameObject::sceneHandle() const {
    // Scene and persistence are read from the topmost ancestor, so a child's own values don't
    // count. -1 marks a persistent hierarchy.
    const Transform* root = transform_;
    while (root->parent()) root = root->parent();
    const GameObject* top = root->gameObject();
    return top->persistent_ ? -1 : top->scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Kept from before the walk, so the world can tell whether the effective state really changed:
    // under an inactive parent it stays false either way.
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    struct Walk {
        static void Update(GameObject* go) {
            Transform* parent = go->transform_->parent();
            go->activeInHierarchy_ =
                go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
            // Parents are updated before their children, because each child reads its parent's
            // fresh flag. A child that is itself switched off stays inactive.
            for (Transform* child : go->transform_->children()) Update(child->gameObject());
        }
    };
    Walk::Update(this);
    World::instance().OnStructureChanged();
    World::instance().OnActiveChanged(this, was);
}

void GameObject::SendMessage(std::string_view name, const nlohmann::json& argument) {
    auto& registry = ComponentRegistry::instance();
    std::size_t n = components_.size();
    // The count is fixed up front, so components added by a called method don't get this message;
    // the second test covers a list that shrinks meanwhile.
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c || !c->alive()) continue;
        const ComponentTypeInfo* info = registry.Find(*c);
        if (!info) continue;
        if (const auto* method = info->FindMethod(name)) (*method)(*c, argument);
    }
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    World::instance().ForEachLiveObject([&](GameObject* go) {
        // The walk isn't cut short after a match; testing found keeps the first one. Inactive
        // objects are passed over.
        if (!found && go->activeInHierarchy() && go->name() == name) found = go;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::instance().ForEachLiveObject([&](GameObject* go) {
        if (!found && go->activeInHierarchy() && go->tag() == tag) found = go;
    });
    return found;
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform();
    while (root->parent()) root = root->parent();
    // The mark goes on the root because sceneHandle reads it there, so the whole hierarchy
    // persists with the object.
    root->gameObject()->persistent_ = true;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return World::instance().Clone(original, parent, true);
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    // Place the copy before it wakes, so Awake sees its final pose.
    GameObject* copy = World::instance().Clone(original, parent, false);
    if (!copy) return nullptr;
    copy->transform()->SetPositionAndRotation(position, rotation);
    World::instance().Activate({copy});
    return copy;
}
