/*
 * Moves the camera after a target, with timed shots that take over for a while. Update eases
 * towards NormalGoal; while a shot runs, Update stands back and TempFollowRoutine moves the camera
 * and changes its size in three phases: in, follow and out. Goals computed from a target pass
 * through LockedGoal for the fixed axes and ClearOfControls to keep things visible.
 * tempFollowRunning_ lets one shot run at a time, and openingShotRunning_ marks a shot of the
 * opening sequence, which a death shot may interrupt. Further methods scatter parallax items and
 * shift them as the camera moves.
 */
#include "player/CameraFollow.h"

#include <algorithm>

#include "game/IEnemyFigure.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "player/CameraFocusPoint.h"
#include "player/CameraKeepOutArea.h"
#include "player/SlowmotionManager.h"
#include "player/StickmanPlayer.h"

namespace {

// The share of a phase one frame covers; a phase of no length is over in one step.
float PhaseStep(float duration) {
    // The value 2 carries t past 1 at once; a step of exactly 1 would not, because the phases loop
    // while t <= 1.
    return duration > 0.0f ? Time::deltaTime() / duration : 2.0f;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// The figure's box around its hips, in world units.
constexpr glm::vec2 kFigureHalfSize{0.5f, 1.0f};
// Screen pixels kept free around a control.
constexpr float kControlMargin = 12.0f;
// The highest the target's box may be pushed, as a share of the screen's height (the info
// bar lives above).
constexpr float kHighestTarget = 0.8f;

SlowmotionManager::SlowmotionParams DeathSlowmotion() {
    return SlowmotionManager::SlowmotionParams(0.1f, 0.2f, 0.6f, 0.4f);
}

}  // namespace

// The starting position and size are kept as references: locked axes hold to the position, and
// shots finish by returning to the size.
void CameraFollow::Awake() {
    instance_ = this;
    tr = transform();
    if (!cam) cam = GetComponent<Camera>();
    if (Camera* camera = cam ? cam.get() : Camera::main())
        startCamSize = camera->orthographicSize();
    startCamPosition = tr->position();
    lastPosition = glm::vec2(startCamPosition);
}

void CameraFollow::OnDestroy() {
    // Another CameraFollow may have become the instance since, and that one must stay.
    if (instance_.get() == this) instance_ = nullptr;
}

void CameraFollow::setTarget(Transform* t) {
    _target = t;
    // ShotGoal reads these settings on each step, so a running shot turns to the new target, even
    // if it was aimed at something else.
    if (tempFollowRunning_) currentRunningSettings.target = t;
}

Camera* CameraFollow::SizeCamera() const {
    if (Camera* main = Camera::main()) return main;
    return cam.get();
}

glm::vec3 CameraFollow::LockedGoal(glm::vec3 goal) const {
    if (lockX) goal.x = startCamPosition.x;
    if (lockY) goal.y = startCamPosition.y;
    // Depth is the start depth whatever the lock flags say, so the 0 that callers pass for z has
    // no effect.
    goal.z = startCamPosition.z;
    return goal;
}

glm::vec3 CameraFollow::NormalGoal() const {
    // Without a target the camera stays where it is.
    if (!_target) return tr ? tr->position() : startCamPosition;
    glm::vec3 p = _target->position();
    const glm::vec3 offset = holding_ ? holdOffset_ : followOffset;
    return ClearOfControls(LockedGoal(glm::vec3(p.x + offset.x, p.y + offset.y, 0.0f)));
}

glm::vec3 CameraFollow::ShotGoal(const TempFollowSettings& settings) const {
    if (!settings.target) return NormalGoal();
    glm::vec3 p = settings.target->position();
    return ClearOfControls(
        LockedGoal(glm::vec3(p.x + settings.offset.x, p.y + settings.offset.y, 0.0f)));
}

// Lowers the camera goal so that the target and the focus points show above the on-screen
// controls. It measures from the goal, not from the camera's present position, so the answer does
// not shift while the camera eases towards it. At 100 pixels per unit, a figure showing from 440
// to 640 over a control whose padded top is at 500 needs a lift of 60 pixels, so the goal drops by
// 0.6 units.
glm::vec3 CameraFollow::ClearOfControls(glm::vec3 goal) const {
    const Camera* camera = SizeCamera();
    if (!camera || !_target) return goal;
    std::vector<Rect> controls;
    for (CameraKeepOutArea* area : EnabledComponents<CameraKeepOutArea>::Unordered()) {
        RectTransform* rt = area->GetComponent<RectTransform>();
        if (!rt) continue;
        auto c = rt->GetScreenCorners();
        // The extremes of all four corners are taken because in a turned element no fixed corner
        // is the lowest or leftmost.
        Rect box{glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])),
                 glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]))};
        if (box.width() <= 0 || box.height() <= 0) continue;  // not on a canvas
        box.min -= glm::vec2(kControlMargin);
        box.max += glm::vec2(kControlMargin);
        controls.push_back(box);
    }
    if (controls.empty()) return goal;

    const glm::vec4 view = camera->pixelRect();
    const float ppu = camera->pixelsPerUnit();
    const glm::vec2 centre(view.x + view.z / 2, view.y + view.w / 2);
    // A world box as it would show with the camera at `goal`.
    auto onScreen = [&](glm::vec2 middle, glm::vec2 half) {
        glm::vec2 at = centre + (middle - glm::vec2(goal)) * ppu;
        return Rect{at - half * ppu, at + half * ppu};
    };
    std::vector<Rect> keep;
    const Rect figure = onScreen(glm::vec2(_target->position()), kFigureHalfSize);
    keep.push_back(figure);
    for (CameraFocusPoint* point : EnabledComponents<CameraFocusPoint>::Unordered())
        keep.push_back(onScreen(glm::vec2(point->transform()->position()) + point->center,
                                point->size / 2.0f));
    float lift = 0;
    for (const Rect& thing : keep) {
        // Only what is on screen across; what lies ahead beyond the edge is not hidden.
        if (thing.max.x < view.x || thing.min.x > view.x + view.z) continue;
        for (const Rect& control : controls) {
            const bool across = thing.max.x > control.min.x && thing.min.x < control.max.x;
            const bool covered = thing.min.y < control.max.y && thing.max.y > control.min.y;
            if (across && covered) lift = std::max(lift, control.max.y - thing.min.y);
        }
    }
    // The figure's top limits the lift: on a view 1080 pixels high starting at 0 the limit is 864,
    // so a top at 640 leaves 224. A figure already above the limit gets no lift.
    const float room = view.y + view.w * kHighestTarget - figure.max.y;
    lift = std::min(lift, std::max(room, 0.0f));
    if (lift <= 0) return goal;
    goal.y -= lift / ppu;
    return goal;
}

void CameraFollow::EaseTowards(const glm::vec3& goal) {
    glm::vec3 p = tr->position();
    // This is the share of the remaining distance to cover: 0.02 s at a speed of 5 covers a tenth
    // of it. The clamp keeps a long frame from overshooting the goal.
    float f = std::clamp(Time::deltaTime() * followSpeed, 0.0f, 1.0f);
    tr->setPosition(p + (goal - p) * f);
}

void CameraFollow::Update() {
    if (!tr || !_target || tempFollowRunning_) return;
    targetPosition = NormalGoal();
    EaseTowards(targetPosition);
}

// A switched-off camera loses its routines; the shot it was in is over.
void CameraFollow::OnDisable() {
    if (!tempFollowRunning_) return;
    tempFollowRunning_ = false;
    openingShotRunning_ = false;
    temporaryFollowCoroutine = 0;
    if (Camera* camera = SizeCamera()) camera->setOrthographicSize(startCamSize);
}

bool CameraFollow::TempCoroutineStoped() const {
    return !tempFollowRunning_;
}

void CameraFollow::TempFollow(const TempFollowSettings& settings) {
    StartShot(settings, false);
}

void CameraFollow::StartShot(const TempFollowSettings& settings, bool opening) {
    // A shot asked for while another runs is dropped, not queued.
    if (tempFollowRunning_ || !tr) return;
    // Set before StartRoutine: a shot that ends inside it clears these flags, and setting them
    // afterwards would leave the camera marked as busy.
    tempFollowRunning_ = true;
    openingShotRunning_ = opening;
    RoutineHandle handle = StartRoutine(TempFollowRoutine(settings));
    // A shot without delay or length can end inside StartRoutine.
    temporaryFollowCoroutine = tempFollowRunning_ ? handle : 0;
}

// The settings are taken by value because the routine can outlive the call that started it, and
// DeathShot passes a local.
Routine CameraFollow::TempFollowRoutine(TempFollowSettings settings) {
    currentRunningSettings = settings;
    float t = 0.0f;
    const glm::vec3 p0 = tr->position();
    // The size the camera has now: the start size, unless this shot cut another one short.
    const float size0 = SizeCamera() ? SizeCamera()->orthographicSize() : startCamSize;
    if (settings.delayBeforeFollow > 0.0f) co_await WaitSeconds(settings.delayBeforeFollow);

    // Each phase's last step carries t past 1 and the next phase starts in that same frame.
    while (t <= 1.0f) {
        // With a phase of 0.2 s and frames of 0.05 s, t runs 0.25, 0.5, 0.75, 1 and 1.25: five
        // steps.
        t += PhaseStep(settings.inTransitionTime);
        float c = tempFollowCurve.Evaluate(t);
        glm::vec3 goal = ShotGoal(currentRunningSettings);
        // Blends from the fixed start to a goal computed anew on each step, so the camera still
        // arrives on a target that moves.
        tr->setPosition(p0 + (goal - p0) * std::clamp(c, 0.0f, 1.0f));
        if (Camera* camera = SizeCamera())
            camera->setOrthographicSize(Lerp(size0, settings.targetCamSize, c));
        if (t <= 1.0f) co_await NextFrame();
    }
    t = 0.0f;
    while (t <= 1.0f) {
        t += PhaseStep(settings.followTime);
        EaseTowards(ShotGoal(currentRunningSettings));
        if (t <= 1.0f) co_await NextFrame();
    }
    t = 0.0f;
    while (t <= 1.0f) {
        t += PhaseStep(settings.outTransitionTime);
        EaseTowards(NormalGoal());
        if (Camera* camera = SizeCamera())
            camera->setOrthographicSize(
                Lerp(settings.targetCamSize, startCamSize, tempFollowCurve.Evaluate(t)));
        if (t <= 1.0f) co_await NextFrame();
    }
    // Sets the exact start size, whatever value the curve ended on.
    if (Camera* camera = SizeCamera()) camera->setOrthographicSize(startCamSize);
    temporaryFollowCoroutine = 0;
    tempFollowRunning_ = false;
    openingShotRunning_ = false;
}

void CameraFollow::OnStartRunning() {
    if (defaultTempFollows.empty()) return;
    if (defaultFollowsCoroutine_ != 0) StopRoutine(defaultFollowsCoroutine_);
    defaultFollowsCoroutine_ = StartRoutine(DefaultTempFollowsRoutine());
}

Routine CameraFollow::DefaultTempFollowsRoutine() {
    for (std::size_t i = 0; i < defaultTempFollows.size(); ++i) {
        defaultTempFollows[i].target = _target;
        StartShot(defaultTempFollows[i], true);
        // The next shot has to wait for this one to end, since StartShot would drop it.
        if (!TempCoroutineStoped()) co_await WaitUntil([this] { return TempCoroutineStoped(); });
    }
    defaultFollowsCoroutine_ = 0;
}

// Stops the sequence as well as its shot; otherwise the sequence would see the shot ended and
// start the next one. A shot started from elsewhere keeps running. The camera size is left as it
// is, and a following shot blends from there.
void CameraFollow::StopOpeningShots() {
    if (defaultFollowsCoroutine_ != 0) StopRoutine(defaultFollowsCoroutine_);
    defaultFollowsCoroutine_ = 0;
    if (!openingShotRunning_) return;
    StopRoutine(temporaryFollowCoroutine);
    temporaryFollowCoroutine = 0;
    tempFollowRunning_ = false;
    openingShotRunning_ = false;
}

// The opening shots must be stopped before TempFollow, which refuses a shot while one is running.
// The three phases last 0.2, 0.2 and 0.5 s, 0.9 s together.
void CameraFollow::DeathShot(Transform* shotTarget) {
    SlowmotionManager::instance()->CreateSlowmotion(DeathSlowmotion());
    // An early death would otherwise go unseen behind the shots of the run's opening.
    StopOpeningShots();
    TempFollowSettings shot;
    shot.target = shotTarget;
    shot.targetCamSize = 4.0f;
    shot.offset = glm::vec3(0.0f);
    shot.delayBeforeFollow = 0.0f;
    shot.inTransitionTime = 0.2f;
    shot.followTime = 0.2f;
    shot.outTransitionTime = 0.5f;
    TempFollow(shot);
}

void CameraFollow::TempFollowPlayerDeath(ILevelPlayer& player) {
    if (StickmanPlayer* stickman = dynamic_cast<StickmanPlayer*>(&player))
        TempFollowPlayerDeath(*stickman);
}

void CameraFollow::TempFollowPlayerDeath(StickmanPlayer& player) {
    DeathShot(player.PhysicsLimb("spine1"));
}

void CameraFollow::TempFollowEnemyDeath(IEnemyFigure& enemy) {
    StickmanPlayer* player = StickmanPlayer::instance();
    Transform* enemySpine = enemy.PhysicsLimb("spine1");
    Transform* playerSpine = player ? player->PhysicsLimb("spine1") : nullptr;
    if (!enemySpine || !playerSpine) return;
    // An enemy dying at exactly this distance or farther gets neither the shot nor the slow
    // motion.
    if (glm::distance(enemySpine->position(), playerSpine->position()) >= enemyDeathShotDistance)
        return;
    DeathShot(enemySpine);
}

void CameraFollow::AddDefaultTempCameraFollow() {
    TempFollowSettings shot;
    shot.delayBeforeFollow = 0.0f;
    shot.inTransitionTime = 1.5f;
    shot.followTime = 2.0f;
    shot.targetCamSize = 10.0f;
    shot.offset = glm::vec3(5.73f, 0.0f, 0.0f);
    shot.outTransitionTime = 1.0f;
    // Goes to the front, so it plays before the shots already listed; DefaultTempFollowsRoutine
    // fills in its target.
    defaultTempFollows.insert(defaultTempFollows.begin(), shot);
}

void CameraFollow::GenerateParalax() {
    if (!paralaxItemPrefab) {
        Log::Error("CameraFollow on \"" + gameObject()->name() +
                   "\" has no paralaxItemPrefab to generate parallax items from");
        return;
    }
    const float layers = static_cast<float>(paralaxLayers.size());
    for (std::size_t i = 0; i < paralaxLayers.size(); ++i) {
        ParalaxLayer& layer = paralaxLayers[i];
        layer.layer = static_cast<int>(i);
        layer.items.clear();
        // With 4 layers the depths are 0, 0.25, 0.5 and 0.75, so the curve and gradient are not
        // read at 1.
        const float depth = static_cast<float>(i) / layers;
        for (int c = 0; c < layer.itemsCount; ++c) {
            GameObject* item = Instantiate(paralaxItemPrefab.get(), paralaxItemsHolder.get());
            if (!item) continue;
            Transform* itemTransform = item->transform();
            itemTransform->setLocalScale(itemTransform->localScale() *
                                         paralaxItemsSizeCurve.Evaluate(depth));
            // x before y, whatever order the compiler evaluates arguments in.
            const float x = Random::Range(minMaxLocalXYPosition.x, minMaxLocalXYPosition.y);
            // The vector packs two ranges: its x and y bound the horizontal position, its z and w
            // the vertical one.
            const float y = Random::Range(minMaxLocalXYPosition.z, minMaxLocalXYPosition.w);
            itemTransform->setLocalPosition(glm::vec3(x + offset.x, y + offset.y, 100.0f));
            if (SpriteRenderer* sprite = item->GetComponentInChildren<SpriteRenderer>(true))
                sprite->setColor(paralaxItemsGradient.Evaluate(depth));
            layer.items.emplace_back(itemTransform);
        }
    }
}

void CameraFollow::UpdateParalax() {
    if (!tr) return;
    glm::vec2 camera(tr->position());
    // This is the camera's movement reversed: a step of 2 to the right gives -2, and a layer with
    // motion 0.5 shifts its items by -1. The position is stored again at the end, or the next call
    // would apply the same movement twice.
    glm::vec2 moved = lastPosition - camera;
    for (ParalaxLayer& layer : paralaxLayers)
        for (const Ref<Transform>& item : layer.items)
            if (item) item->Translate(glm::vec3(moved * layer.motion, 0.0f));
    lastPosition = camera;
}
