#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"
#include "platform/scene/FieldCodec.h"

// A clip field in data files is its resource path ("Sounds/gun-shot") or null. A path that
// names no loadable sound fails the load, naming the field.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> : PlainCopy<std::shared_ptr<AudioClip>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<AudioClip>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a sound path such as \"Sounds/swoosh\" or null");
        std::string path = j.get<std::string>();
        v = Resources::Load<AudioClip>(path);
        if (!v) ctx.Fail("no sound \"" + path + "\" in resources");
    }
    static nlohmann::json Write(const std::shared_ptr<AudioClip>& v) {
        if (!v || v->resourcePath().empty()) return nullptr;
        return v->resourcePath();
    }
};
