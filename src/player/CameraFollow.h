#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/ILevelCamera.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Gradient.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "player/ParalaxLayer.h"
#include "player/TempFollowSettings.h"

class StickmanPlayer;

// On the level's orthographic camera. Normally eases towards a target plus an offset (either
// axis can be held at the start position); on request runs one scripted shot at a time that
// moves and zooms to another target, holds, and comes back. Shots run in scaled game time, so
// slow motion stretches them. A death's close-up cuts the opening shots short; any other shot
// asked for while one runs is dropped. Also generates and scrolls background parallax items.
class CameraFollow : public Component, public ILevelCamera {
public:
    // The camera created last that still exists; null when none.
    static CameraFollow* instance() { return instance_.get(); }

    glm::vec3 followOffset{0.0f};
    bool lockX = false;
    bool lockY = false;
    float followSpeed = 7.0f;  // smoothing rate per second
    float startCamSize = 5.0f;
    TempFollowSettings currentRunningSettings;
    glm::vec3 targetPosition{0.0f};
    RoutineHandle temporaryFollowCoroutine = 0;
    Ref<Camera> cam;
    AnimationCurve tempFollowCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Ref<Transform> tr;
    Ref<GameObject> paralaxItemPrefab;
    Ref<Transform> paralaxItemsHolder;
    std::vector<ParalaxLayer> paralaxLayers;
    Gradient paralaxItemsGradient;
    AnimationCurve paralaxItemsSizeCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    // x range as (x, y), y range as (z, w).
    glm::vec4 minMaxLocalXYPosition{0.0f};
    glm::vec2 offset{0.0f};
    glm::vec2 lastPosition{0.0f};
    glm::vec3 startCamPosition{0.0f};
    std::vector<TempFollowSettings> defaultTempFollows;

    template <class V>
    void Fields(V& v) {
        v("target", _target);
        v("followOffset", followOffset);
        v("lockX", lockX);
        v("lockY", lockY);
        v("followSpeed", followSpeed);
        v("cam", cam);
        v("tempFollowCurve", tempFollowCurve);
        v("paralaxItemPrefab", paralaxItemPrefab);
        v("paralaxItemsHolder", paralaxItemsHolder);
        v("paralaxLayers", paralaxLayers);
        v("paralaxItemsGradient", paralaxItemsGradient);
        v("paralaxItemsSizeCurve", paralaxItemsSizeCurve);
        v("minMaxLocalXYPosition", minMaxLocalXYPosition);
        v("offset", offset);
        v("defaultTempFollows", defaultTempFollows);
    }

    Transform* target() const { return _target.get(); }
    // Also retargets a running shot.
    void setTarget(Transform* t);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Ends a hold (below) too.
    void SetCameraTarget(Transform* t) {
        holding_ = false;
        setTarget(t);
    }
    // Keeps the camera on `t` with `offset` in place of followOffset, until the next
    // SetCameraTarget: after a win it stays on the finish instead of following the body.
    void HoldOn(Transform* t, glm::vec3 offset) {
        holding_ = true;
        holdOffset_ = offset;
        setTarget(t);
    }
    bool holding() const { return holding_; }
    // Plays the default shots one after another.
    void OnStartRunning();
    // Ignored while another shot runs.
    void TempFollow(const TempFollowSettings& settings);
    void TempFollowPlayerDeath(ILevelPlayer& player) override;
    void TempFollowPlayerDeath(StickmanPlayer& player);
    void TempFollowEnemyDeath(IEnemyFigure& enemy) override;
    bool TempCoroutineStoped() const;
    void AddDefaultTempCameraFollow();
    void GenerateParalax();
    void UpdateParalax();

    // Where the camera should stand, seen from `goal`, so that the target and every focus
    // point on screen are clear of the shown on-screen controls: `goal` moved down (the
    // scene up) by the least that lifts them all above the controls, but never so far that
    // the target leaves the upper part of the screen.
    glm::vec3 ClearOfControls(glm::vec3 goal) const;

    // Distance from the player's ragdoll within which an enemy's death gets a shot.
    static constexpr float enemyDeathShotDistance = 20.0f;

protected:
    // The camera the scene's figure and swings use from now on.
    static void SetInstance(CameraFollow* camera) { instance_ = camera; }

private:
    // Starts the shot unless one runs; `opening`: one of the shots of the run's start.
    void StartShot(const TempFollowSettings& settings, bool opening);
    Routine TempFollowRoutine(TempFollowSettings settings);
    Routine DefaultTempFollowsRoutine();
    // Ends the opening shots, the one running and those still to come.
    void StopOpeningShots();
    void DeathShot(Transform* shotTarget);
    glm::vec3 LockedGoal(glm::vec3 goal) const;
    glm::vec3 NormalGoal() const;
    glm::vec3 ShotGoal(const TempFollowSettings& settings) const;
    void EaseTowards(const glm::vec3& goal);
    // The camera whose size the shots change: the main camera, else `cam`.
    Camera* SizeCamera() const;

    Ref<Transform> _target;
    RoutineHandle defaultFollowsCoroutine_ = 0;
    bool tempFollowRunning_ = false;
    bool openingShotRunning_ = false;

    static inline Ref<CameraFollow> instance_;
    bool holding_ = false;
    glm::vec3 holdOffset_{0.0f};
};
