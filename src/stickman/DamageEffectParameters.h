#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Color.h"
#include "platform/scene/FieldCodec.h"

// How a figure answers hard contacts, on the scale of PhysicsUtils::GetDamageByCollision.
struct DamageEffectParameters {
    // Contacts at or below this do not flash.
    float minCollisionDamageThreshold = 0.0f;
    // The contact at which a flash reaches maxDamageColor.
    float maxCollisionDamage = 1.0f;
    Color maxDamageColor = Color::FromHex(0xE03131);
    Color normalLimbColor = Color::FromHex(0x1B1C20);
    // 0..1 of the way from the threshold to the maximum, to the share of maxDamageColor.
    AnimationCurve colorLerpCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    template <class V>
    void Fields(V& v) {
        v("minCollisionDamageThreshold", minCollisionDamageThreshold);
        v("maxCollisionDamage", maxCollisionDamage);
        v("maxDamageColor", maxDamageColor);
        v("normalLimbColor", normalLimbColor);
        v("colorLerpCurve", colorLerpCurve);
    }
};
