#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/ILevelRestartable.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "stickman/TransformInfo.h"

// A hanging rope of jointed pieces, frozen until released. The pieces are the bodies of the
// rope's children after the first (the anchor), their masses graded along the rope.
class Rope : public Component, public ILevelRestartable {
public:
    std::vector<Ref<Rigidbody>> ropePieces;
    bool activated = false;
    bool useLevelReset = true;
    glm::vec2 minMaxPiecesMass{1.0f, 1.0f};  // lightest, heaviest
    AnimationCurve massCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<TransformInfo> ropePiecesInfo;

    template <class V>
    void Fields(V& v) {
        v("activated", activated);
        v("useLevelReset", useLevelReset);
        v("minMaxPiecesMass", minMaxPiecesMass);
        v("massCurve", massCurve);
    }

    void Start() override;

    // The mass of piece `index` of `count`.
    float PieceMass(int index, int count) const;
    // Once: every piece becomes dynamic.
    void ActivateRope();
    void LevelReset();
    void OnLevelRestart() override { LevelReset(); }
};
