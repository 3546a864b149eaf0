#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Two-bone inverse kinematics for a flat arm or leg: turns `upper` (the shoulder) and `lower`
// (the elbow, a descendant of upper) so that `effector` (the hand, a descendant of lower)
// reaches `target`, by the law of cosines. A target out of reach gets the chain pointed
// straight at it; one too close folds the chain as far as it goes. Bones keep their lengths:
// only rotations about z change. The chain may sit under a mirrored parent (scale x = -1);
// `flip` picks the other of the two bends, and a mirrored chain bends mirrored.
//
// `weight` (0..1) blends the joints' angles between the pose as found and the solution. The
// solver runs in LateUpdate, after the animators, when solveInLateUpdate is set; else call
// Solve() yourself.
class LimbSolver2D : public Component {
public:
    Ref<Transform> upper;
    Ref<Transform> lower;
    Ref<Transform> effector;
    Ref<Transform> target;
    bool flip = false;
    float weight = 1;
    bool solveInLateUpdate = true;

    template <class V>
    void Fields(V& v) {
        v("upper", upper);
        v("lower", lower);
        v("effector", effector);
        v("target", target);
        v("flip", flip);
        v("weight", weight);
        v("solveInLateUpdate", solveInLateUpdate);
    }

    void LateUpdate() override;
    // Towards `target`; nothing without one.
    void Solve();
    // Towards a world point.
    void SolveTowards(glm::vec2 point);

private:
    bool ChainIsValid();
    bool warned_ = false;
};
