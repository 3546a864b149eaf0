#pragma once

#include <vector>

#include "game/ILevelRestartable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "stickman/TransformInfo.h"

// A frozen stack of boxes that level logic lets fall.
class Killer11_Boxes : public Component, public ILevelRestartable {
public:
    std::vector<Ref<Rigidbody>> boxes;

    template <class V>
    void Fields(V& v) {
        v("boxes", boxes);
    }

    void Start() override;
    void ActivateBoxes();
    // Frozen again where they stood.
    void OnLevelRestart() override;

private:
    std::vector<TransformInfo> startLayout_;
};
