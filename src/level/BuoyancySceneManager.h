#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Buttons of a stand-alone water test scene: drop props in, start over, switch test scenes.
class BuoyancySceneManager : public Component {
public:
    std::vector<Ref<GameObject>> items;

    template <class V>
    void Fields(V& v) {
        v("items", items);
    }

    // A copy of the first template called `name`, at this object's position.
    void SpawnItem(std::string name);
    void ResetScene();
    void Test2DScene();
    void Test3DScene();
};
