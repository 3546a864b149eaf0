/*
 * Converts vectors, rotations, colours and object references between JSON and engine values. The
 * vector and rotation readers share ReadNumbers, which fills a small float array that the caller
 * has preset with defaults. Problems are reported through the LoadContext, and the code after a
 * Fail counts on it not returning. The writers choose forms that the matching readers accept.
 */
#include "platform/scene/FieldCodec.h"

#include <cstdio>

#include "platform/core/ComponentRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/resources/Resources.h"

namespace field_detail {

float NumberAt(const nlohmann::json& j, std::size_t i, LoadContext& ctx) {
    if (!j[i].is_number()) ctx.Fail("expected numbers in the list");
    return Number<float>(j[i], ctx);
}

}  // namespace field_detail

using field_detail::NumberAt;

namespace {

// Takes a list or an object keyed x, y, z, w. Entries beyond minCount may be absent and then keep
// what the caller put in out: {"x": 1, "y": 2} read as a vec3 gives (1, 2, 0). out must hold
// maxCount floats, and maxCount may not exceed the four keys.
void ReadNumbers(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount,
                 LoadContext& ctx, const char* what) {
    if (j.is_array()) {
        // Must come before the loop, which writes j.size() floats into out.
        if (j.size() < minCount || j.size() > maxCount) ctx.Fail(std::string("expected ") + what);
        for (std::size_t i = 0; i < j.size(); ++i) out[i] = NumberAt(j, i, ctx);
        return;
    }
    if (j.is_object()) {
        const char* keys[] = {"x", "y", "z", "w"};
        for (std::size_t i = 0; i < maxCount; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) {
                if (i < minCount) ctx.Fail(std::string("expected ") + what);
                continue;
            }
            if (!it->is_number()) ctx.Fail(std::string("expected ") + what);
            out[i] = field_detail::Number<float>(*it, ctx);
        }
        return;
    }
    ctx.Fail(std::string("expected ") + what);
}

}  // namespace

void FieldCodec<glm::vec2>::Read(const nlohmann::json& j, glm::vec2& v, LoadContext& ctx) {
    float n[2] = {0, 0};
    ReadNumbers(j, n, 2, 2, ctx, "[x, y]");
    v = {n[0], n[1]};
}

void FieldCodec<glm::vec3>::Read(const nlohmann::json& j, glm::vec3& v, LoadContext& ctx) {
    float n[3] = {0, 0, 0};
    ReadNumbers(j, n, 2, 3, ctx, "[x, y] or [x, y, z]");
    v = {n[0], n[1], n[2]};
}

void FieldCodec<glm::vec4>::Read(const nlohmann::json& j, glm::vec4& v, LoadContext& ctx) {
    float n[4] = {0, 0, 0, 0};
    ReadNumbers(j, n, 4, 4, ctx, "[x, y, z, w]");
    v = {n[0], n[1], n[2], n[3]};
}

void FieldCodec<glm::quat>::Read(const nlohmann::json& j, glm::quat& v, LoadContext& ctx) {
    if (j.is_number()) {
        v = Mathf::EulerZ(field_detail::Number<float>(j, ctx));
        return;
    }
    if (j.is_object()) {
        float n[4] = {0, 0, 0, 1};
        ReadNumbers(j, n, 4, 4, ctx, "{x, y, z, w}");
        // glm::quat takes w first, while n holds x, y, z, w. Normalising lets data be unscaled: w
        // = 2 with the rest 0 becomes w = 1.
        v = glm::normalize(glm::quat(n[3], n[0], n[1], n[2]));
        return;
    }
    // Strings and other kinds also end up here, and ReadNumbers rejects them with this message.
    float n[3] = {0, 0, 0};
    ReadNumbers(j, n, 3, 3, ctx, "degrees about z, or [x, y, z] degrees");
    v = Mathf::Euler({n[0], n[1], n[2]});
}

nlohmann::json FieldCodec<glm::quat>::Write(const glm::quat& v) {
    glm::vec3 e = Mathf::EulerAngles(v);
    // A turn about z alone is written as one number, the short form Read accepts: 90 rather than
    // [0, 0, 90]. Tilts below 1e-4 degrees are dropped as rounding noise.
    if (std::abs(e.x) < 1e-4f && std::abs(e.y) < 1e-4f) return e.z;
    return {e.x, e.y, e.z};
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& v, LoadContext& ctx) {
    if (j.is_string()) {
        std::optional<Color> colour = Color::FromHexText(j.get<std::string>());
        if (!colour)
            ctx.Fail(Quoted(j.get<std::string>()) +
                     " is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        v = *colour;
        return;
    }
    // Alpha stays 1 when the list has three entries, so [1, 0, 0] is opaque red. List values are
    // not clamped here.
    float n[4] = {1, 1, 1, 1};
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        ctx.Fail("expected a colour \"#RRGGBB\" or [r, g, b, a]");
    for (std::size_t i = 0; i < j.size(); ++i) n[i] = NumberAt(j, i, ctx);
    v = {n[0], n[1], n[2], n[3]};
}

nlohmann::json FieldCodec<Color>::Write(const Color& v) {
    auto byte = [](float f) {
        // Adding 0.5 rounds to nearest: 0.5 gives 128, written as 80. Values outside 0..1 are
        // clamped, so they do not survive a save.
        int b = static_cast<int>(f * 255.0f + 0.5f);
        return b < 0 ? 0 : (b > 255 ? 255 : b);
    };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(v.r), byte(v.g), byte(v.b),
                  byte(v.a));
    return std::string(buffer);
}

std::string ReferencePath(const Object* target) {
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    const auto* component = dynamic_cast<const Component*>(target);
    // A component is located through its object; its type is added at the end.
    if (component) go = component->gameObject();
    if (!go) return "";
    // A prefab's root: the field reads back whatever of that type the root holds.
    if (std::string prefab = Resources::PathOf(go); !prefab.empty()) return "prefab:" + prefab;
    std::string path;
    // Climbs from the target to its root, putting each name in front: "Arm", then "Body/Arm".
    for (const Transform* t = go->transform(); t; t = t->parent())
        path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    path = "@" + path;
    // A Transform gets no type suffix, so its reference looks the same as one to its object.
    if (component && !dynamic_cast<const Transform*>(component)) path += ":" + component->typeName();
    return path;
}
