/*
 * Assembles a physics test object in one call: a named GameObject at z = 0 with a BoxCollider one
 * unit deep, plus a Rigidbody when a mass is given.
 */
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Layers.h"

// A box centred at `centre` on `layer`; mass 0 makes a static one.
inline GameObject* MakeBox(const std::string& name, glm::vec2 centre, glm::vec2 size, float mass,
                           Layer layer = Layer::Default, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->setLayer(static_cast<int>(layer));
    go->transform()->setPosition(glm::vec3(centre, 0.0f));
    // A negative mass is treated like 0: no Rigidbody is added.
    if (mass > 0.0f) go->AddComponent<Rigidbody>()->setMass(mass);
    auto* box = go->AddComponent<BoxCollider>();
    box->setSize(glm::vec3(size, 1.0f));
    box->setIsTrigger(trigger);
    return go;
}
