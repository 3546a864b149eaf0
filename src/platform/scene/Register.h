#pragma once

#include <string>
#include <type_traits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/scene/FieldCodec.h"

// Registration of a component type, done once per type in src/app:
//
//     RegisterComponent<Rigidbody>("Rigidbody");
//     RegisterComponent<ParkourGC>("ParkourGC").Inherit<GameControllerBase>()
//         .Method("Restart", &ParkourGC::Restart);
//
// A type with a Fields(V&) member gets its designer fields read, written and copied; a type
// without one has no designer fields. Methods may take nothing, a bool, an int, a float or a
// string; data files pass the argument as json.
template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentTypeInfo* info) : info_(info) {}

    template <class R>
    ComponentTypeBuilder& Method(const std::string& name, R (T::*method)()) {
        if (info_)
            info_->methods[name] = [method](Component& c, const nlohmann::json&) {
                (static_cast<T&>(c).*method)();
            };
        return *this;
    }
    template <class R, class A>
    ComponentTypeBuilder& Method(const std::string& name, R (T::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        if (info_)
            info_->methods[name] = [method](Component& c, const nlohmann::json& arg) {
                Arg value{};
                if (!arg.is_null()) value = arg.get<Arg>();
                (static_cast<T&>(c).*method)(value);
            };
        return *this;
    }

    // Takes over the named methods of a registered base class.
    template <class Base>
    ComponentTypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        if (!info_) return *this;
        if (const ComponentTypeInfo* base = ComponentRegistry::instance().Find(typeid(Base)))
            for (const auto& [name, method] : base->methods) info_->methods.emplace(name, method);
        return *this;
    }

    bool ok() const { return info_ != nullptr; }

private:
    ComponentTypeInfo* info_;
};

template <class T>
ComponentTypeBuilder<T> RegisterComponent(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentTypeInfo info;
    info.name = name;
    info.type = std::type_index(typeid(T));
    if constexpr (std::is_default_constructible_v<T>) {
        info.create = [] {
            auto component = std::unique_ptr<Component>(new T());
            component->setPhases(Component::PhasesOf<T>());
            return component;
        };
    }
    if constexpr (HasFields<T>) {
        info.copyFields = [](Component& dst, const Component& src, const RemapTable& remap) {
            CopyFields(static_cast<T&>(dst), static_cast<const T&>(src), remap);
        };
        info.readFields = [](Component& c, const nlohmann::json& data, LoadContext& ctx) {
            JsonFieldReader reader(data, ctx);
            static_cast<T&>(c).Fields(reader);
            reader.RejectUnknownKeys({"type", "enabled"});
        };
        info.writeFields = [](const Component& c, nlohmann::json& data) {
            JsonFieldWriter writer(data);
            const_cast<T&>(static_cast<const T&>(c)).Fields(writer);
        };
    } else {
        info.readFields = [](Component&, const nlohmann::json& data, LoadContext& ctx) {
            JsonFieldReader(data, ctx).RejectUnknownKeys({"type", "enabled"});
        };
        info.writeFields = [](const Component&, nlohmann::json&) {};
    }
    if (!ComponentRegistry::instance().Add(std::move(info))) return ComponentTypeBuilder<T>(nullptr);
    return ComponentTypeBuilder<T>(ComponentRegistry::instance().Find(name));
}
