#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"

// A call set up in a data file: a named method of a component type on an object of the same
// file, with an argument.
//
//     { "target": "@Menu/Panel", "component": "MainMenu", "method": "OpenLevel", "argument": 3 }
//
// The method is one the type registered (RegisterComponent<T>(...).Method(...)); the
// argument is json as the method reads it, null or absent for none. "GameObject" with the
// method "SetActive" and a true or false argument shows or hides the target itself. The
// component type, the method and the target's component are checked when the file loads:
// a call that could never run fails the load, naming the field.
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    nlohmann::json argument;

    // Calls the method on the target's first component of that type. A target destroyed
    // since, or an argument the method cannot take, is a warning or an error line.
    void Invoke() const;
};

template <>
struct FieldCodec<PersistentCall> {
    static void Read(const nlohmann::json& j, PersistentCall& v, LoadContext& ctx);
    static nlohmann::json Write(const PersistentCall& v);
    static void Copy(PersistentCall& dst, const PersistentCall& src, const RemapTable& remap);
};
