/*
 * Loads the level prefabs as they are shipped and checks that their parts are wired together, so a
 * fault in the data shows up here and not only in a level. Most tests spawn a copy, check its
 * components and references, and then step the world where behaviour matters: a limb wins at the
 * finish, a zipline lays itself out, water splashes and carries a crate. One test builds a small
 * scene from JSON instead, because the run zone has to find the player's figure among other
 * objects.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelTest.h"
#include "game/ParkourGC.h"
#include "level/Buoyancy.h"
#include "level/Finish.h"
#include "level/Grab.h"
#include "level/RunZoneTrigger.h"
#include "level/WaterDeformator2D.h"
#include "level/WaterSplashEffects.h"
#include "level/Zipline.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/ObjectLoader.h"
#include "player/RunJumpDirectionArrow.h"
#include "player/StickmanPlayer.h"

namespace {

class LevelPrefabsTest : public LevelTest {
protected:
    // Gives back a fresh instance, so a test may change it without touching the loaded prefab. A
    // failed load is reported with the loader's message and returns null, and the caller has to
    // stop on that with its own ASSERT before using the result.
    static GameObject* Spawn(const std::string& path) {
        std::string error;
        GameObject* prefab = Resources::LoadPrefab(path, &error);
        EXPECT_NE(prefab, nullptr) << error;
        return prefab ? Instantiate(prefab) : nullptr;
    }
};

TEST_F(LevelPrefabsTest, SolidPiecesDrawTheirSpriteOverTheirWholeCollider) {
    struct Case {
        const char* path;
        const char* sprite;
        glm::vec2 size;
    };
    const Case cases[] = {
        {"Level/Ground", "ground_block", {10, 2}},
        {"Level/Platform", "platform", {4, 0.5f}},
        {"Level/Wall", "wall", {0.6f, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* piece = Spawn(c.path);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->layer(), static_cast<int>(Layer::Ground));
        auto* box = piece->GetComponent<BoxCollider>();
        auto* sprite = piece->GetComponent<SpriteRenderer>();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(box->isTrigger());
        EXPECT_EQ(piece->GetComponent<Rigidbody>(), nullptr) << "static";
        // The collider's size has three components and the sprite's two, so the depth is dropped
        // before both are compared with the same expected size.
        EXPECT_EQ(glm::vec2(box->size()), c.size);
        EXPECT_EQ(sprite->size(), c.size);
        EXPECT_EQ(sprite->drawMode(), SpriteDrawMode::sliced);
        ASSERT_TRUE(sprite->sprite());
        EXPECT_EQ(sprite->sprite()->name(), c.sprite);
    }
}

TEST_F(LevelPrefabsTest, FinishAnswersEveryPhysicsLimbOfTheFigure) {
    GameObject* finishObject = Spawn("Level/Finish");
    ASSERT_NE(finishObject, nullptr);
    auto* finish = finishObject->GetComponent<Finish>();
    ASSERT_NE(finish, nullptr);
    auto* volume = finishObject->GetComponent<BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());
    EXPECT_FALSE(finishObject->GetComponentsInChildren<SpriteRenderer>().empty());

    GameObject* figure = Resources::Load("Stickman/Stickman");
    ASSERT_NE(figure, nullptr);
    int bodies = 0;
    // `true` takes in inactive children too, so a limb that is switched off in the prefab is still
    // checked against the mask.
    for (Rigidbody* body : figure->GetComponentsInChildren<Rigidbody>(true)) {
        ++bodies;
        EXPECT_TRUE(finish->playerMask.Contains(body->gameObject()->layer()))
            << body->gameObject()->name();
    }
    // The count keeps the loop above from passing on nothing: with no bodies found, not one mask
    // check would have run.
    EXPECT_EQ(bodies, 14);
    EXPECT_FALSE(finish->playerMask.Contains(static_cast<int>(Layer::Ground)));
}

TEST_F(LevelPrefabsTest, LimbDroppedIntoTheFinishPrefabWinsTheLevel) {
    auto* controller = GameObject::Create("Game")->AddComponent<ParkourGC>();
    // The floor is 1 high with its centre at -0.5, so its top is at 0, level with the origin of
    // the finish spawned there. The falling limb therefore has ground to land on at the flag's
    // foot.
    Box("Floor", {0, -0.5f}, {6, 1}, 0, Layer::Ground);
    ASSERT_NE(Spawn("Level/Finish"), nullptr);
    Box("Limb", {0, 3}, {0.15f, 0.4f}, 1, Layer::PlayerLimb);
    StepPhysics(40);
    EXPECT_EQ(controller->gameResult, GameResult::win);
}

TEST_F(LevelPrefabsTest, RunZoneIsWiredToItsMarkersAndHiddenArrow) {
    GameObject* zoneObject = Spawn("Level/RunZone");
    ASSERT_NE(zoneObject, nullptr);
    auto* zone = zoneObject->GetComponent<RunZoneTrigger>();
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(zone->zoneStart);
    ASSERT_TRUE(zone->zoneEnd);
    EXPECT_EQ(zone->zoneStart->gameObject()->name(), "ZoneStart");
    // The reference must lead to the marker inside this instance. If instantiating kept the
    // prefab's own marker, moving the zone would leave its bounds behind.
    EXPECT_EQ(zone->zoneStart->parent(), zoneObject->transform()) << "markers of the copy";
    EXPECT_FLOAT_EQ(zone->zoneEnd->position().x - zone->zoneStart->position().x, 4);
    EXPECT_TRUE(zone->IsInsideZone(zoneObject->transform()->position()));

    ASSERT_TRUE(zone->runJumpDirectionArrow);
    EXPECT_EQ(zone->runJumpDirectionArrow->gameObject()->name(), "RunJumpArrow");
    ASSERT_TRUE(zone->runJumpDirectionArrow->arrowObject);
    GameObject* arrow = zone->runJumpDirectionArrow->arrowObject->gameObject();
    // The arrow is hidden until it is asked for, so its sprites are looked up with inactive
    // objects included, and only ActivateArrow makes it visible.
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(arrow->GetComponentsInChildren<SpriteRenderer>(true).empty());
    zone->runJumpDirectionArrow->ActivateArrow(true);
    EXPECT_TRUE(arrow->activeInHierarchy());
}

TEST_F(LevelPrefabsTest, RunZoneInALevelTracksTheFeetOfThePlayersFigure) {
    // The zone entry names neither the player nor the figure. It has to find the feet by itself
    // once the scene is active, while the player is tied to the figure through "@Stickman". The
    // order of the entries gives the indices used on `roots` below.
    const char* scene = R"({"objects": [
        {"prefab": "Stickman/Stickman", "name": "Stickman"},
        {"name": "Player", "components": [
            {"type": "StickmanPlayer", "physicsAnimationController": "@Stickman"}]},
        {"prefab": "Level/RunZone", "name": "RunZone", "transform": {"position": [6, 0]}}]})";
    LoadContext ctx("level.json");
    std::vector<GameObject*> roots = ObjectLoader::BuildScene(nlohmann::json::parse(scene), ctx);
    World::instance().Activate(roots);
    auto* zone = roots.at(2)->GetComponent<RunZoneTrigger>();
    auto* player = roots.at(1)->GetComponent<StickmanPlayer>();
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(zone->detectionTargets.size(), 2u);
    EXPECT_EQ(zone->detectionTargets[0].get(), player->AnimatedLimb("rleg3"));
    EXPECT_EQ(zone->detectionTargets[1].get(), player->AnimatedLimb("lleg3"));
    // Both sides of the comparisons above would also be equal if the zone and the player each gave
    // null, so this rules out a match of two missing limbs.
    ASSERT_NE(zone->detectionTargets[0].get(), nullptr);
    EXPECT_EQ(zone->detectionTargets[0]->gameObject()->name(), "rleg3");
}

TEST_F(LevelPrefabsTest, ZiplineKitLaysItselfOutWithAGrabbableHandle) {
    GameObject* piece = Spawn("Level/Zipline");
    ASSERT_NE(piece, nullptr);
    // The kit is moved before its first frame, so it has to lay itself out at its new place and
    // not at the prefab's origin.
    piece->transform()->setPosition({3, 4, 0});
    Step();
    auto* zipline = piece->GetComponent<Zipline>();
    ASSERT_NE(zipline, nullptr);
    const int n = zipline->anchorsHolder->childCount();
    ASSERT_GE(n, 2);
    EXPECT_EQ(static_cast<int>(zipline->anchors.size()), n);
    // A segment joins two neighbouring anchors, so n anchors need n - 1 of them: three anchors
    // give two segments. The ASSERT above ensures that there is at least one to check.
    EXPECT_EQ(zipline->connectionsHolder->childCount(), n - 1);
    for (Transform* segment : zipline->connectionsHolder->children()) {
        EXPECT_TRUE(segment->gameObject()->activeInHierarchy());
        EXPECT_NE(segment->gameObject()->GetComponentInChildren<SpriteRenderer>(), nullptr);
    }
    EXPECT_EQ(zipline->ziplineGrab->gameObject()->layer(), static_cast<int>(Layer::Grab));
    EXPECT_TRUE(zipline->ziplineWalker->isKinematic()) << "waits for a grab";
    // Before a grab the walker's joint is attached to the first anchor, which is where a ride
    // begins.
    EXPECT_EQ(zipline->walker->connectedBody(), zipline->anchors[0].rb.get());
}

TEST_F(LevelPrefabsTest, WaterKitSplashesAndLiftsWhatFallsIn) {
    GameObject* pool = Spawn("Level/Water");
    ASSERT_NE(pool, nullptr);
    Step();
    GameObject* water = pool->transform()->Find("Water")->gameObject();
    EXPECT_TRUE(water->CompareTag("Water"));
    auto* surface = pool->GetComponentInChildren<WaterDeformator2D>();
    ASSERT_NE(surface, nullptr);
    ASSERT_FALSE(surface->vertices.empty());

    GameObject* crate = Box("Crate", {0.3f, 1.0f}, {0.3f, 0.3f}, 1.0f, Layer::PlayerLimb);
    crate->AddComponent<Buoyancy>();
    // Starts well above the crate's own height of 1, so the first step already replaces it with a
    // real position.
    float deepest = 10.0f;
    auto* effects = pool->GetComponentInChildren<WaterSplashEffects>();
    ASSERT_NE(effects, nullptr);
    ASSERT_TRUE(effects->splashParticles && effects->splashSound);
    ASSERT_NE(effects->splashSound->clip(), nullptr);
    // Splashes and spray may be over long before the 300 steps are, so each flag stays set once it
    // has been seen and is not read only at the end.
    bool splashed = false, sprayed = false;
    for (int i = 0; i < 300; ++i) {
        StepPhysics();
        deepest = std::min(deepest, crate->transform()->position().y);
        splashed = splashed || surface->runningSplashes() > 0;
        sprayed = sprayed || effects->splashParticles->isPlaying();
    }
    EXPECT_TRUE(splashed);
    EXPECT_TRUE(sprayed);
    EXPECT_GT(deepest, -3.0f) << "never reaches the bottom";
    // The crate may still be bobbing after the last step, so the tolerance is a whole unit. The
    // check is that it floats, not that it has come to rest.
    EXPECT_NEAR(crate->transform()->position().y, 0.0f, 1.0f) << "floats near the top";
}

}  // namespace
