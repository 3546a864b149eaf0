#pragma once

#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/render/Sprites.h"
#include "platform/scene/FieldCodec.h"

// A sprite field in data files is a sprite's name ("saw", for assets/sprites/saw.json) or
// null. A name that loads no sprite fails the load, naming the field.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> : PlainCopy<std::shared_ptr<Sprite>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<Sprite>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a sprite name such as \"saw\" or null");
        std::string name = j.get<std::string>();
        v = Sprites::Get(name);
        if (!v) ctx.Fail("no sprite \"" + name + "\" in assets/sprites");
    }
    static nlohmann::json Write(const std::shared_ptr<Sprite>& v) {
        if (!v || v->name().empty()) return nullptr;
        return v->name();
    }
};
