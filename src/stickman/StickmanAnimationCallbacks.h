#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "stickman/IStickmanPlayer.h"

class StickmanAnimationController;
class StickmanPhysicsAnimation;
class StickmanPhysicsController;

// Receives the events that the figure's clips raise (it sits beside the animator).
class StickmanAnimationCallbacks : public Component {
public:
    Ref<StickmanPhysicsAnimation> stickmanPhysicsAnimation;
    Ref<StickmanAnimationController> stickmanAnimationController;
    Ref<StickmanPhysicsController> stickmanPhysicsController;
    // Absent on enemies.
    Ref<IStickmanPlayer> stickmanPlayer;
    float lastFinalAnimationEventTime = 0.0f;  // game time

    // The standing jump's take-off frame. A blend of two jumps raises it twice in one frame:
    // events within 0.1 s of the last one taken are dropped.
    void JumpFinalAnimationEvent();

    template <class V>
    void Fields(V& v) {
        v("stickmanPhysicsAnimation", stickmanPhysicsAnimation);
        v("stickmanAnimationController", stickmanAnimationController);
        v("stickmanPhysicsController", stickmanPhysicsController);
        v("stickmanPlayer", stickmanPlayer);
    }
};
