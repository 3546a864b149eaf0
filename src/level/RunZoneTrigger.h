#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/IRunZoneTrigger.h"
#include "level/RunZoneState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "player/RunJumpDirectionArrow.h"

// The stretch of ground where the run-up ends. Once the figure's first foot is inside, the
// game slows down and an arrow on the figure shows the jump direction, which the player turns
// with the direction buttons; the run jump leaves in that direction when the player presses
// jump, or by itself once both feet have been inside and are out again.
//
// Only the world x of the two markers bounds the zone, both ends excluded.
//
// When the slow motion is refused (another one still runs), the aim is offered all the same
// at normal speed: the zone then asks its own end test every frame.
class RunZoneTrigger : public Component, public IRunZoneTrigger {
public:
    RunZoneState state = RunZoneState::none;
    Ref<Transform> zoneStart;
    Ref<Transform> zoneEnd;
    // The figure's feet, right then left; flags per foot: inside at some moment since entry.
    std::vector<Ref<Transform>> detectionTargets;
    std::vector<bool> detectedTargets;
    bool forcedSlowmotionStop = false;
    Ref<RunJumpDirectionArrow> runJumpDirectionArrow;
    // Degrees counter-clockwise from the running direction (+x).
    float minAngle = -30.0f;
    float maxAngle = 80.0f;
    float angleChangeSpeed = 5.0f;  // degrees per second of game time
    float directionAngleSmoothTime = 0.3f;
    float targetDirectionAngle = 0.0f;
    float currentDirectionAngle = 0.0f;
    float directionAngleSmoothDamp = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("zoneStart", zoneStart);
        v("zoneEnd", zoneEnd);
        v("runJumpDirectionArrow", runJumpDirectionArrow);
        v("minAngle", minAngle);
        v("maxAngle", maxAngle);
        v("angleChangeSpeed", angleChangeSpeed);
        v("directionAngleSmoothTime", directionAngleSmoothTime);
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Initialize();
    // The zone as it was before the run: targets found again, flags and the jump request
    // cleared, back to `none`, its slow motion stopped and the arrow hidden.
    void LevelReset() override;
    void OnStartMotion();

    // +1 (right button) lowers the jump, -1 (left button) raises it.
    void GetJumpDirectionRotation(int direction) override;
    void GetJumpInput() override;
    void OnJumpDirectionChoose(float progress) override;

    // The end test of the zone's slow motion: true once the jump has been sent.
    bool SlowmotionEventController();

    // Whether the world point lies strictly between the two markers in x.
    bool IsInsideZone(const glm::vec3& point) const;

protected:
    // The player figure's animated limb of that name; null when there is none. The editor's
    // zone looks in its own figure.
    virtual Transform* PlayerLimb(const std::string& name);

private:
    void BuildDetectionTargets();
    int CountTargetsInside() const;
    void DrawArrow();
    // Without a slow motion of its own, the zone asks the end test itself.
    void PollEndTest();
    void SendJumpInput();

    std::uint32_t startMotionEventID_ = 0;
    // The slow motion this zone started (0 when the manager refused it or none was asked for).
    RoutineHandle slowmotion_ = 0;
    // The zone's own frames poll the end test: the slow motion was refused and the jump is
    // still to be sent.
    bool pollsEndTest_ = false;
};
