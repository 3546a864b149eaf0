#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// A gun a figure can carry: its name ("Pistol", "Shotgun", "Rifle"), its template and grip.
struct WeaponUnit {
    std::string weaponName;
    Ref<GameObject> weaponPrefab;
    std::string weaponIKPose;

    template <class V>
    void Fields(V& v) {
        v("weaponName", weaponName);
        v("weaponPrefab", weaponPrefab);
        v("weaponIKPose", weaponIKPose);
    }
};
