#include "platform/ui/PersistentCall.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/log/Log.h"

namespace {

constexpr const char* kObjectType = "GameObject";
constexpr const char* kSetActive = "SetActive";

Component* FindComponent(GameObject& object, const std::string& type) {
    auto& registry = ComponentRegistry::instance();
    for (const auto& c : object.components()) {
        if (!c || !c->alive()) continue;
        const ComponentTypeInfo* info = registry.Find(*c);
        if (info && info->name == type) return c.get();
    }
    return nullptr;
}

std::string Describe(const PersistentCall& call) {
    return call.component + "." + call.method;
}

}  // namespace

void PersistentCall::Invoke() const {
    GameObject* object = target.get();
    if (!object) {
        Log::Warning("The call " + Describe(*this) + " has no target (it was destroyed)");
        return;
    }
    if (component == kObjectType) {
        if (argument.is_boolean()) object->SetActive(argument.get<bool>());
        return;
    }
    Component* c = FindComponent(*object, component);
    const ComponentTypeInfo* info = ComponentRegistry::instance().Find(component);
    const ComponentTypeInfo::Method* m = info ? info->FindMethod(method) : nullptr;
    if (!c || !m) {
        Log::Warning("The call " + Describe(*this) + " finds no " + component + " on \"" +
                     object->name() + "\"");
        return;
    }
    try {
        (*m)(*c, argument);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("The call " + Describe(*this) + " on \"" + object->name() +
                   "\" cannot take the argument " + argument.dump() + " (" + e.what() + ")");
    }
}

void FieldCodec<PersistentCall>::Read(const nlohmann::json& j, PersistentCall& v,
                                      LoadContext& ctx) {
    if (!j.is_object())
        ctx.Fail(
            "expected a call such as {\"target\": \"@Object\", \"component\": \"Type\", "
            "\"method\": \"Name\"}");
    JsonFieldReader reader(j, ctx);
    reader("target", v.target, Field::required);
    reader("component", v.component, Field::required);
    reader("method", v.method, Field::required);
    v.argument = nullptr;
    reader("argument", v.argument);
    reader.RejectUnknownKeys();

    if (v.component == kObjectType) {
        if (v.method != kSetActive) ctx.Fail("a GameObject call can only be SetActive");
        if (!v.argument.is_boolean()) ctx.Fail("SetActive takes true or false as its argument");
        return;
    }
    const ComponentTypeInfo* info = ComponentRegistry::instance().Find(v.component);
    if (!info) ctx.Fail("no component type " + Quoted(v.component));
    if (!info->FindMethod(v.method)) {
        std::string known;
        for (const auto& [name, method] : info->methods)
            known += (known.empty() ? "" : ", ") + name;
        ctx.Fail(Printable(v.component) + " has no method " + Quoted(v.method) +
                 (known.empty() ? " (it has none)" : " (it has " + known + ")"));
    }
    // The target resolves once the whole file exists; this check comes after that.
    PersistentCall* call = &v;
    LoadContext* context = &ctx;
    std::string reference = j["target"].is_string() ? j["target"].get<std::string>() : "null";
    ctx.Defer([call, context, reference] {
        GameObject* object = call->target.get();
        if (!object) context->Fail("the call needs a target");
        if (!FindComponent(*object, call->component))
            context->Fail("target \"" + reference + "\" has no " + call->component);
    });
}

nlohmann::json FieldCodec<PersistentCall>::Write(const PersistentCall& v) {
    nlohmann::json j = {{"target", FieldCodec<Ref<GameObject>>::Write(v.target)},
                        {"component", v.component},
                        {"method", v.method}};
    if (!v.argument.is_null()) j["argument"] = v.argument;
    return j;
}

void FieldCodec<PersistentCall>::Copy(PersistentCall& dst, const PersistentCall& src,
                                      const RemapTable& remap) {
    FieldCodec<Ref<GameObject>>::Copy(dst.target, src.target, remap);
    dst.component = src.component;
    dst.method = src.method;
    dst.argument = src.argument;
}
