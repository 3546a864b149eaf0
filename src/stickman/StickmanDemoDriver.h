#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "stickman/IStickmanPlayer.h"

class StickmanPhysicsAnimation;

// Development only: puts one figure through its paces for anyone to look at. It stands, jumps
// from position, plays a few stunts in the air, lands, rests, stands up again and goes on with
// the next stunts of its list. With `dropAtOnce` the figure is let go where it stands instead,
// to fall and lie. It stands in for the player where the figure reports its take-off.
class StickmanDemoDriver : public Component, public IStickmanPlayer {
public:
    Ref<StickmanPhysicsAnimation> physicsAnimation;
    // Follows the figure when set (the scene's camera).
    Ref<Transform> followCamera;
    glm::vec2 cameraOffset{0.0f, 0.0f};  // from the hips
    std::vector<std::string> stunts;
    float standTime = 2.0f;   // s on the ground before each jump
    float stuntTime = 0.55f;  // s per stunt in the air
    int stuntsPerJump = 3;
    float restTime = 1.5f;  // s lying after a landing
    glm::vec2 jumpDirection{0.0f, 1.0f};
    // The standing jump's force; with dropAtOnce, the launch's (times 500, as a run jump).
    float jumpForce = 400.0f;
    bool dropAtOnce = false;

    void Start() override;
    void LateUpdate() override;
    void JumpCallback() override;

    template <class V>
    void Fields(V& v) {
        v("physicsAnimation", physicsAnimation);
        v("followCamera", followCamera);
        v("cameraOffset", cameraOffset);
        v("stunts", stunts);
        v("standTime", standTime);
        v("stuntTime", stuntTime);
        v("stuntsPerJump", stuntsPerJump);
        v("restTime", restTime);
        v("jumpDirection", jumpDirection);
        v("jumpForce", jumpForce);
        v("dropAtOnce", dropAtOnce);
    }

private:
    Routine Perform();
    void StandUp();
    glm::vec3 FigurePosition() const;

    bool launched_ = false;
    std::size_t nextStunt_ = 0;
    glm::vec3 cameraVelocity_{0.0f};
};
