#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/scene/Layers.h"

class Collider;
struct Collision;

// The goal of a parkour level: the player's figure touching it reports the finish to the
// level controller. Killer levels have no finish, so it removes itself there.
//
// The finish stands on its landing surface (its object's origin is the foot of the flag). A
// limb that touches it while falling counts only when it comes down onto that surface:
// ground right under it, at most landingTolerance below the surface. One falling past the
// flag into the pit, or below the surface, wins nothing. Nor does a limb the rest of the figure
// drags down: the figure's middle (the mean of its limbs) must be on or above the surface with
// ground under it, so an arm flung over the edge from the pit, or a tumble back off the lip,
// is no landing. After a
// win the camera holds the finish.
class Finish : public Component {
public:
    LayerMask playerMask;
    // How far below the surface a touching limb's centre may be (a foot on the ground
    // reaches a little below it), and how fast it must sink to count as falling.
    float landingTolerance = 0.3f;
    float fallingSpeed = 1.0f;
    LayerMask groundMask = LayerMask::Of({Layer::Ground});
    // How far to either side of the figure's middle the ground must reach under it.
    float footingHalfWidth = 0.25f;
    // Where the camera looks from the flag's foot once the level is won.
    glm::vec3 cameraHoldOffset{0.0f, 1.2f, 0.0f};

    template <class V>
    void Fields(V& v) {
        v("playerMask", playerMask);
        v("landingTolerance", landingTolerance);
        v("fallingSpeed", fallingSpeed);
        v("groundMask", groundMask);
        v("footingHalfWidth", footingHalfWidth);
        v("cameraHoldOffset", cameraHoldOffset);
    }

    // Whether a limb at `limb` moving at `limbVelocityY` may claim a finish whose surface is
    // at `surfaceY`: it is not falling, or it falls onto ground that reaches the surface.
    bool Lands(float surfaceY, glm::vec3 limb, float limbVelocityY) const;
    // Whether a figure whose limbs' mean is `figureMiddle` stands on or above the surface.
    bool FigureAbove(float surfaceY, glm::vec3 figureMiddle) const;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    // A limb turned away on its way in may still come to lie on the surface inside.
    void OnCollisionStay(const Collision& collision) override;
    void OnTriggerStay(Collider& other) override;

    // Also a target for designers' bound calls.
    void ReachFinish();

private:
    void Touched(const GameObject* other);
    void Refuse();

    bool refusalLogged_ = false;  // one line per fall is enough, not one per limb
};
