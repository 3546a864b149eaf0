/*
 * Steps the camera through its follow modes and checks its position and zoom at chosen moments.
 * Normally it eases towards a target plus an offset, and on-screen controls can shift that goal. A
 * temporary shot takes over for a zoom in, a hold and a zoom out, after which the normal follow
 * resumes at the start size. Tests see a shot through currentRunningSettings and
 * TempCoroutineStoped, and pick their run times to land inside a known phase. The last test covers
 * the background items that move against the camera.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameEvents.h"
#include "game/IEnemyFigure.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/CameraFocusPoint.h"
#include "player/CameraFollow.h"
#include "player/CameraKeepOutArea.h"
#include "player/SlowmotionManager.h"
#include "player/StickmanPlayer.h"
#include "stickman/StickmanFixture.h"

namespace {

// The smallest enemy a death shot can use: it has one limb, "spine1", and gives null for other
// names. A test can replace the spine to put the same enemy somewhere else.
class FakeEnemy : public Component, public IEnemyFigure {
public:
    bool playerJumped() const override { return jumped; }
    void setPlayerJumped(bool j) override { jumped = j; }
    Transform* PhysicsLimb(const std::string& name) const override {
        return name == "spine1" ? spine.get() : nullptr;
    }
    bool jumped = false;
    Ref<Transform> spine;
};

// The main camera at (0, 0, -10), size 5, following nothing yet. Frames are 1/60 s.
class CameraFollowTest : public StickmanTest {
protected:
    void SetUp() override {
        StickmanTest::SetUp();
        // Event registrations are static state, so they are cleared here and again in TearDown, to
        // keep one test's handlers out of the next.
        GameEvents::UnregisterAllEvents();
        GameObject* go = GameObject::Create("Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition(glm::vec3(0, 0, -10));
        camera = go->AddComponent<Camera>();
        camera->setOrthographicSize(5.0f);
        // Added last, because the component records the camera's size and position as its start
        // values when it is created.
        follow = go->AddComponent<CameraFollow>();
    }
    void TearDown() override {
        GameEvents::UnregisterAllEvents();
        StickmanTest::TearDown();
    }

    static Transform* Point(const std::string& name, glm::vec2 at) {
        Transform* t = GameObject::Create(name)->transform();
        t->setPosition(glm::vec3(at, 0.0f));
        return t;
    }
    // Times are in seconds. Three phases of 0.2 make a shot of 0.6 s, or 36 frames. The offset
    // keeps its default.
    static TempFollowSettings Shot(Transform* target, float size, float in, float hold, float out) {
        TempFollowSettings s;
        s.target = target;
        s.targetCamSize = size;
        s.inTransitionTime = in;
        s.followTime = hold;
        s.outTransitionTime = out;
        return s;
    }
    glm::vec3 position() const { return follow->transform()->position(); }

    Camera* camera = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, CreationRemembersTheStartAndNoTargetMeansNoMotion) {
    // No frame has run yet, so these values must be in place as soon as the component is added.
    EXPECT_EQ(CameraFollow::instance(), follow);
    EXPECT_FLOAT_EQ(follow->startCamSize, 5.0f);
    EXPECT_EQ(follow->startCamPosition, glm::vec3(0, 0, -10));
    RunFor(0.5);
    EXPECT_EQ(position(), glm::vec3(0, 0, -10));
}

TEST_F(CameraFollowTest, NormalFollowEasesTowardsTargetPlusOffsetAndKeepsZ) {
    // The z of 50 is there to be ignored: the camera has to stay at -10.
    follow->followOffset = glm::vec3(1, 2, 50);
    follow->SetCameraTarget(Point("Target", {10, 4}));
    Step();
    // One frame covers 7/60 of the way.
    EXPECT_NEAR(position().x, 11.0f * 7.0f / 60.0f, 1e-4f);
    // The goal is 4 + 2 = 6, so the first frame reaches 0.7.
    EXPECT_NEAR(position().y, 6.0f * 7.0f / 60.0f, 1e-4f);
    // With 7/60 of the remaining gap closed per frame, 180 frames leave 11 × (53/60)^180, far
    // below the tolerance.
    RunFor(3.0);
    EXPECT_NEAR(position().x, 11.0f, 1e-3f);
    EXPECT_NEAR(position().y, 6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(position().z, -10.0f) << "the offset's z is not used";
}

// 1280 x 720 at size 5: 72 pixels a unit. A 280-pixel button in the lower-right corner; the
// camera stands 2 above its target, so a flag 5 right and 3 below the camera's centre lies
// under the button.
TEST_F(CameraFollowTest, TheFigureAndTheFinishAreKeptClearOfTheOnScreenControls) {
    Screen::SetSize(1280, 720);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = GameObject::Create("JumpButton");
    button->transform()->SetParent(canvas->transform(), false);
    // In screen pixels the button covers x from 1000 to 1280 and y from 0 to 280.
    button->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {1000, 0}, {280, 280}, {0, 0});
    button->AddComponent<CameraKeepOutArea>();
    follow->followOffset = glm::vec3(0, 2, 0);
    // Target -2 plus offset 2 puts the unshifted goal at y = 0, so goalY below is purely the shift
    // made for the controls.
    follow->SetCameraTarget(Point("Target", {0, -2}));
    GameObject* flag = GameObject::Create("Finish");
    flag->AddComponent<CameraFocusPoint>()->size = {1, 2};

    // At (5, -3) the flag's centre is at pixel (640 + 360, 360 - 216) = (1000, 144), so its box
    // spans 964 to 1036 across and overlaps the button. Lifting its bottom from 72 to 280 + 12
    // takes 220 px, about 3.06 units, and the camera goes down by that much. In the last case the
    // box starts at -36 and would need 328 px, but the figure's top at 288 may rise only to 576,
    // which is 80 % of 720, so the shift stops at 288 px, or 4 units.
    struct Case {
        const char* what;
        glm::vec2 flagAt;
        bool buttonShown;
        float goalY;
    } cases[] = {
        // The flag's box, 72..216 pixels high, goes up to the button's top and its margin.
        {"flag under the button", {5, -3}, true, -(280 + 12 - 72) / 72.0f},
        {"flag beside the button", {-5, -3}, true, 0},
        {"flag ahead, off screen", {20, -3}, true, 0},
        {"button hidden", {5, -3}, false, 0},
        // Lifting it all the way would push the figure's box past 80 % of the screen's height.
        {"flag far down: the figure stays on screen", {5, -4.5f}, true, -(576 - 288) / 72.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flag->transform()->setPosition(glm::vec3(c.flagAt, 0));
        button->SetActive(c.buttonShown);
        // The goal is asked for directly and no frame runs in the loop, so easing plays no part in
        // these numbers.
        EXPECT_NEAR(follow->ClearOfControls(glm::vec3(0, 0, -10)).y, c.goalY, 1e-4f);
    }

    // The normal follow eases to the cleared place.
    flag->transform()->setPosition(glm::vec3(5, -3, 0));
    // The loop ended on the far-down flag, so the scene is put back to the first case.
    button->SetActive(true);
    RunFor(3.0);
    EXPECT_NEAR(position().y, -(280 + 12 - 72) / 72.0f, 1e-3f);
    EXPECT_NEAR(position().x, 0, 1e-3f);
}

TEST_F(CameraFollowTest, LockXHoldsTheStartXInBothFollows) {
    follow->lockX = true;
    follow->transform()->setPosition(glm::vec3(3, 0, -10));
    // The lock holds the recorded start x, not the current one. The component was created at x =
    // 0, so the record has to be moved along with the camera.
    follow->startCamPosition = glm::vec3(3, 0, -10);
    follow->SetCameraTarget(Point("Target", {10, 4}));
    RunFor(2.0);
    EXPECT_FLOAT_EQ(position().x, 3.0f);
    EXPECT_NEAR(position().y, 4.0f, 1e-3f);

    follow->TempFollow(Shot(Point("Elsewhere", {-20, -6}), 8.0f, 0.3f, 0.3f, 0.3f));
    float lowest = position().y;
    // 40 frames are 0.67 s of a 0.9 s shot: the whole zoom in, the hold and the beginning of the
    // way out.
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        EXPECT_FLOAT_EQ(position().x, 3.0f);
        lowest = std::min(lowest, position().y);
    }
    EXPECT_LT(lowest, -5.0f) << "the shot did move the camera in y";
}

TEST_F(CameraFollowTest, OneShotAtATimeAndItsPhasesEndAtTheStartSize) {
    // The first shot zooms in until 0.2 s, holds until 0.4 and zooms out until 0.6. The checks
    // fall at 0.1, 0.3 and 0.7 s.
    Transform* player = Point("Player", {0, 0});
    Transform* other = Point("Other", {10, 0});
    follow->SetCameraTarget(player);
    follow->TempFollow(Shot(other, 9.0f, 0.2f, 0.2f, 0.2f));
    // A shot counts as running from the call itself, before any frame.
    EXPECT_FALSE(follow->TempCoroutineStoped());
    follow->TempFollow(Shot(player, 2.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(follow->currentRunningSettings.target.get(), other) << "the second is dropped";

    RunFor(0.1);
    EXPECT_GT(camera->orthographicSize(), 5.0f);
    EXPECT_LT(camera->orthographicSize(), 9.0f);
    RunFor(0.2);  // in the hold
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 9.0f);
    EXPECT_GT(position().x, 8.0f);
    RunFor(0.4);
    EXPECT_TRUE(follow->TempCoroutineStoped());
    // Zero is the handle's value when no shot is running.
    EXPECT_EQ(follow->temporaryFollowCoroutine, 0u);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);

    // The normal follow is back: the camera returns to the player.
    RunFor(2.0);
    EXPECT_NEAR(position().x, 0.0f, 1e-2f);
}

TEST_F(CameraFollowTest, SwitchingTheCameraOffEndsItsShot) {
    Transform* player = Point("Player", {0, 0});
    Transform* other = Point("Other", {10, 0});
    follow->SetCameraTarget(player);
    follow->TempFollow(Shot(other, 9.0f, 0.5f, 0.5f, 0.5f));
    // 0.3 s is inside the 0.5 s zoom in, so the size is away from 5 when the camera is switched
    // off.
    RunFor(0.3);
    follow->gameObject()->SetActive(false);
    follow->gameObject()->SetActive(true);
    // No frame runs between the switch and these checks, so both the shot's state and the size
    // must be restored by the switching itself.
    EXPECT_TRUE(follow->TempCoroutineStoped()) << "the routine died with the switch";
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
    // A shot requested while another is running is dropped, so this one would be lost if the ended
    // shot still counted as running.
    follow->TempFollow(Shot(other, 7.0f, 0.1f, 0.1f, 0.1f));
    EXPECT_FALSE(follow->TempCoroutineStoped()) << "a new shot is taken, not dropped";
}

TEST_F(CameraFollowTest, RetargetingDuringAShotMovesTheShot) {
    Transform* first = Point("First", {10, 0});
    Transform* second = Point("Second", {-10, 0});
    // The shot's size equals the start size, which leaves position as the only thing that changes.
    follow->TempFollow(Shot(first, 5.0f, 0.1f, 1.0f, 0.1f));
    follow->SetCameraTarget(second);
    EXPECT_EQ(follow->currentRunningSettings.target.get(), second);
    // The hold lasts from 0.1 to 1.1 s, so the shot is still on here. An x below -5 is more than
    // halfway to the new target.
    RunFor(0.8);
    EXPECT_LT(position().x, -5.0f);
}

TEST_F(CameraFollowTest, StartRunningPlaysTheDefaultShotsInOrder) {
    follow->SetCameraTarget(Point("Player", {0, 0}));
    follow->OnStartRunning();
    EXPECT_TRUE(follow->TempCoroutineStoped()) << "no default shots, nothing runs";
    RunFor(0.2);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);

    // These shots have no target of their own; OnStartRunning fills in the camera's current one,
    // as checked at the end.
    follow->defaultTempFollows = {Shot(nullptr, 7.0f, 0.1f, 0.1f, 0.1f),
                                  Shot(nullptr, 3.0f, 0.1f, 0.1f, 0.1f)};
    // The built-in shot goes to the front of the list. It is erased again after its values are
    // checked, so that the two short shots play alone.
    follow->AddDefaultTempCameraFollow();
    ASSERT_EQ(follow->defaultTempFollows.size(), 3u);
    EXPECT_FLOAT_EQ(follow->defaultTempFollows[0].targetCamSize, 10.0f);
    EXPECT_EQ(follow->defaultTempFollows[0].offset, glm::vec3(5.73f, 0, 0));
    EXPECT_FLOAT_EQ(follow->defaultTempFollows[0].inTransitionTime, 1.5f);
    follow->defaultTempFollows.erase(follow->defaultTempFollows.begin());

    // A size is noted when it differs from the last one noted, so the many frames of a shot count
    // once. Neighbouring shots need different sizes to be told apart. Both take 0.6 s together,
    // well within the 120 frames.
    std::vector<float> sizes;
    follow->OnStartRunning();
    for (int frame = 0; frame < 120; ++frame) {
        if (!follow->TempCoroutineStoped() &&
            (sizes.empty() || sizes.back() != follow->currentRunningSettings.targetCamSize))
            sizes.push_back(follow->currentRunningSettings.targetCamSize);
        Step();
    }
    EXPECT_EQ(sizes, (std::vector<float>{7.0f, 3.0f}));
    EXPECT_EQ(follow->defaultTempFollows[0].target.get(), follow->target())
        << "each default shot follows the current target";
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
}

// The enemy-death shot needs the player's ragdoll.
TEST_F(CameraFollowTest, EnemyDeathShotOnlyWhenTheEnemyIsNear) {
    Figure figure = SpawnFigure({0.0f, 0.0f}, false);
    ASSERT_NE(figure.root, nullptr);
    StickmanPlayer* player = figure.root->AddComponent<StickmanPlayer>();
    player->playerCamera = follow;
    Step();
    Transform* playerSpine = player->PhysicsLimb("spine1");
    ASSERT_NE(playerSpine, nullptr);
    auto* enemy = GameObject::Create("Enemy")->AddComponent<FakeEnemy>();

    // Distance is measured between the two spines. 25 units is too far for a shot and 15 is near
    // enough, so the limit lies somewhere between them.
    enemy->spine = Point("EnemySpine", glm::vec2(playerSpine->position()) + glm::vec2(25, 0));
    follow->TempFollowEnemyDeath(*enemy);
    // A distant death must start neither of the two effects, slow motion or shot.
    EXPECT_FALSE(SlowmotionManager::instance()->isRunningSlowmotion);
    EXPECT_TRUE(follow->TempCoroutineStoped());

    enemy->spine = Point("NearSpine", glm::vec2(playerSpine->position()) + glm::vec2(15, 0));
    follow->TempFollowEnemyDeath(*enemy);
    EXPECT_TRUE(SlowmotionManager::instance()->isRunningSlowmotion);
    EXPECT_FALSE(follow->TempCoroutineStoped());
    EXPECT_EQ(follow->currentRunningSettings.target.get(), enemy->spine.get());
    EXPECT_FLOAT_EQ(follow->currentRunningSettings.targetCamSize, 4.0f);

    // Slow motion stretches the shot; it still ends at the start size.
    RunFor(4.0);
    EXPECT_TRUE(follow->TempCoroutineStoped());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
    // The time scale is shared by the whole engine, so the slow motion has to hand it back at 1.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// A death early in the run, while the opening shots still play, gets its close-up; a shot
// that is no opening one is not cut short by it.
TEST_F(CameraFollowTest, DeathCloseUpCutsTheOpeningShotsShort) {
    Figure figure = SpawnFigure({0.0f, 0.0f}, false);
    ASSERT_NE(figure.root, nullptr);
    StickmanPlayer* player = figure.root->AddComponent<StickmanPlayer>();
    player->playerCamera = follow;
    Step();
    Transform* spine = player->PhysicsLimb("spine1");
    ASSERT_NE(spine, nullptr);
    follow->SetCameraTarget(Point("Hips", {0, 0}));
    // Each opening shot would take 4 s, so the death below arrives while the first is still
    // zooming in and the second is waiting.
    follow->defaultTempFollows = {Shot(nullptr, 8.0f, 1.0f, 2.0f, 1.0f),
                                  Shot(nullptr, 9.0f, 1.0f, 2.0f, 1.0f)};
    follow->OnStartRunning();
    RunFor(0.5);
    ASSERT_FLOAT_EQ(follow->currentRunningSettings.targetCamSize, 8.0f);
    // Kept because the close-up has to zoom on from this size and not jump back to 5 first.
    const float zoomed = camera->orthographicSize();
    ASSERT_GT(zoomed, 6.0f);

    follow->TempFollowPlayerDeath(*player);
    EXPECT_EQ(follow->currentRunningSettings.target.get(), spine);
    EXPECT_FLOAT_EQ(follow->currentRunningSettings.targetCamSize, 4.0f);
    // The zoom to 4 takes 12 steps. From 6.5, for example, two of them give 6.5 - 2.5 × 2 / 12 =
    // 6.08, whereas a zoom restarted from 5 would be at 4.83.
    Step();
    // Two steps of the zoom to 4 (the first runs as the shot starts), from where it was.
    EXPECT_NEAR(camera->orthographicSize(), zoomed + (4.0f - zoomed) * 2.0f / 12.0f, 0.05f);

    // 600 frames are 10 s, longer than both opening shots together, so a waiting shot that had
    // survived would show up in the list.
    std::vector<float> shots;
    for (int frame = 0; frame < 600; ++frame) {
        if (!follow->TempCoroutineStoped() &&
            (shots.empty() || shots.back() != follow->currentRunningSettings.targetCamSize))
            shots.push_back(follow->currentRunningSettings.targetCamSize);
        Step();
    }
    EXPECT_EQ(shots, (std::vector<float>{4.0f})) << "no opening shot comes after the death";
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);

    Transform* other = Point("Other", {10, 0});
    // Started directly and not by OnStartRunning, so it is no opening shot and keeps its target
    // through the death.
    follow->TempFollow(Shot(other, 7.0f, 1.0f, 1.0f, 1.0f));
    follow->TempFollowPlayerDeath(*player);
    EXPECT_EQ(follow->currentRunningSettings.target.get(), other);
}

TEST_F(CameraFollowTest, ParallaxItemsAreLaidOutAndMoveAgainstTheCamera) {
    GameObject* prefab = GameObject::Create("Item");
    prefab->AddComponent<SpriteRenderer>();
    prefab->SetActive(false);
    follow->paralaxItemPrefab = prefab;
    follow->paralaxItemsHolder = GameObject::Create("Holder")->transform();
    // The order is least x, greatest x, least y, greatest y. The offset of 100 is added to x,
    // which makes the range 90 to 110 checked below.
    follow->minMaxLocalXYPosition = glm::vec4(-10, 10, 2, 4);
    follow->offset = glm::vec2(100, 0);
    // Scale runs from 1 to 3 over the layers. Layer 1 of 2 is read at 1/2, giving 1 + 2 × 1/2 = 2.
    follow->paralaxItemsSizeCurve = AnimationCurve::Linear(0, 1, 1, 3);
    follow->paralaxLayers.resize(2);
    follow->paralaxLayers[0].itemsCount = 3;
    // The share of the camera's motion that the items move by, in the opposite direction. At 0 a
    // layer stays where it is.
    follow->paralaxLayers[0].motion = 0.5f;
    follow->paralaxLayers[1].itemsCount = 2;
    follow->paralaxLayers[1].motion = 0.0f;
    follow->GenerateParalax();

    ASSERT_EQ(follow->paralaxLayers[0].items.size(), 3u);
    ASSERT_EQ(follow->paralaxLayers[1].items.size(), 2u);
    EXPECT_EQ(follow->paralaxLayers[1].layer, 1);
    for (const Ref<Transform>& item : follow->paralaxLayers[0].items) {
        glm::vec3 p = item->localPosition();
        EXPECT_GE(p.x, 90.0f);
        EXPECT_LE(p.x, 110.0f);
        EXPECT_GE(p.y, 2.0f);
        EXPECT_LE(p.y, 4.0f);
        EXPECT_FLOAT_EQ(p.z, 100.0f);
        EXPECT_EQ(item->parent(), follow->paralaxItemsHolder.get());
    }
    EXPECT_FLOAT_EQ(follow->paralaxLayers[1].items[0]->localScale().x, 2.0f) << "curve at 1/2";

    glm::vec3 before = follow->paralaxLayers[0].items[0]->position();
    glm::vec3 still = follow->paralaxLayers[1].items[0]->position();
    // The camera goes from (0, 0) to (4, -2), so at a motion of 0.5 the items shift by (-2, 1).
    follow->transform()->setPosition(glm::vec3(4, -2, -10));
    follow->UpdateParalax();
    glm::vec3 after = follow->paralaxLayers[0].items[0]->position();
    EXPECT_NEAR(after.x - before.x, -2.0f, 1e-4f);
    EXPECT_NEAR(after.y - before.y, 1.0f, 1e-4f);
    EXPECT_EQ(follow->paralaxLayers[1].items[0]->position(), still);
    // The place is remembered so that the next update measures just the motion since this one.
    EXPECT_EQ(follow->lastPosition, glm::vec2(4, -2));
}

}  // namespace
