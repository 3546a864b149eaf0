#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/World.h"

class Component;
class LoadContext;

// What the engine knows of one component type: its name in data files, a factory, and its
// designer fields (read from files, written, copied by Instantiate), plus the public methods
// that scene data, messages and animation events may call by name. Entries are made by
// RegisterComponent<T> (platform/scene/Register.h); this header stays free of templates.
struct ComponentTypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component& dst, const Component& src, const RemapTable& remap)> copyFields;
    std::function<void(Component& c, const nlohmann::json& data, LoadContext& ctx)> readFields;
    std::function<void(const Component& c, nlohmann::json& data)> writeFields;
    using Method = std::function<void(Component& c, const nlohmann::json& argument)>;
    std::map<std::string, Method, std::less<>> methods;

    const Method* FindMethod(std::string_view method) const {
        auto it = methods.find(method);
        return it == methods.end() ? nullptr : &it->second;
    }
};

class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    // Accepts the same C++ type under the same name again and keeps the first entry; refuses
    // (false, with an error line) a name or a C++ type already taken by another.
    bool Add(ComponentTypeInfo info);
    ComponentTypeInfo* Find(std::string_view name);
    const ComponentTypeInfo* Find(std::type_index type) const;
    const ComponentTypeInfo* Find(const Component& component) const;
    std::vector<const ComponentTypeInfo*> All() const;

private:
    std::vector<std::unique_ptr<ComponentTypeInfo>> types_;
    std::map<std::string, ComponentTypeInfo*, std::less<>> byName_;
    std::map<std::type_index, ComponentTypeInfo*> byType_;
};
