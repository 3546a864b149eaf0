/*
 * Checks how outfit pieces are put on a stickman and taken off again, first by calling Equip and
 * Unequip on copies of prefabs, then through the holder that dresses the player. The figure has
 * two skeletons, the ragdoll and the standing figure, and Equip is given a target type together
 * with the matching controller. The player tests depend on an order: the stored choice is written
 * first, then the shop is made, then the player. Tests that expect removed pieces to be gone run a
 * frame before they look.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OutfitFixture.h"
#include "game/GameEvents.h"
#include "outfit/ChestItem.h"
#include "outfit/EquipmentPlayerHolder.h"
#include "outfit/HelmetItem.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "player/StickmanPlayer.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanPhysicsController.h"

namespace {

class EquipmentTest : public OutfitTest {
protected:
    void SetUp() override {
        OutfitTest::SetUp();
        figure = Instantiate(Resources::Load("Stickman/Stickman"));
        ASSERT_NE(figure, nullptr);
        physics = figure->GetComponentInChildren<StickmanPhysicsController>(true);
        animation = figure->GetComponentInChildren<StickmanAnimationController>(true);
    }

    // Makes a fresh copy, so a test may change its fields without touching the prefab. A failed
    // load is reported with EXPECT, because ASSERT cannot be used in a function that returns a
    // value, and the caller gets nullptr.
    template <class T>
    T* Copy(const std::string& prefab) {
        GameObject* original = Resources::Load("Outfit/" + prefab);
        EXPECT_NE(original, nullptr) << prefab;
        return original ? Instantiate(original)->GetComponent<T>() : nullptr;
    }
    // The drawing of that limb of the figure's ragdoll: the limb's first child.
    Transform* Drawing(const char* limb) {
        return figure->transform()->Find(std::string("Physics/") + limb)->GetChild(0);
    }
    static bool Shown(Transform* drawing) {
        return drawing->gameObject()->GetComponent<SpriteRenderer>()->enabled();
    }
    // Every outfit piece hanging anywhere on the figure.
    std::size_t PiecesOnFigure() const {
        // Unlike PiecesUnder below, this does not skip pieces whose destruction is pending, so a
        // test has to step the engine after Unequip before it counts.
        return figure->GetComponentsInChildren<OutfitItem>(true).size();
    }

    GameObject* figure = nullptr;
    StickmanPhysicsController* physics = nullptr;
    StickmanAnimationController* animation = nullptr;
};

TEST_F(EquipmentTest, AChestItemHangsEachPieceOnItsOwnLimbAndComesOffWhole) {
    auto* chest = Copy<ChestItem>("Chest_4");
    ASSERT_NE(chest, nullptr);
    // Taken while the chest still exists, since its fields cannot be read afterwards. A Ref turns
    // false once its object is destroyed, which the checks after the step rely on.
    Ref<OutfitItem> spine1 = chest->spine1Item;
    Ref<OutfitItem> spine2 = chest->spine2Item;
    chest->Equip(EquipTargetType::physics_model, physics);
    EXPECT_TRUE(chest->isEquiped);
    EXPECT_EQ(chest->targetType, EquipTargetType::physics_model);
    EXPECT_EQ(chest->transform()->parent(), Drawing("spine0"));
    EXPECT_EQ(spine1->transform()->parent(), Drawing("spine1"));
    EXPECT_EQ(spine2->transform()->parent(), Drawing("spine2"));
    EXPECT_EQ(chest->transform()->localPosition(), chest->localPosition);
    // The chest object is itself the piece on spine0, so the count is 1 + 2 = 3.
    EXPECT_EQ(PiecesOnFigure(), 3u);

    Ref<OutfitItem> main = chest;
    chest->Unequip();
    Step(1);
    EXPECT_FALSE(main);
    EXPECT_FALSE(spine1);
    EXPECT_FALSE(spine2);
    EXPECT_EQ(PiecesOnFigure(), 0u);
}

// The ragdoll's drawings are hidden until it is launched: a piece coming off must leave a
// limb's drawing as it found it, not switch it on.
TEST_F(EquipmentTest, TakingAPieceOffLeavesTheLimbDrawingAsItWasBefore) {
    // The telling rounds are those where the two flags differ. With hidden before and shown under
    // the piece, Equip switches the drawing on, and an Unequip that left it alone would fail;
    // where both flags agree, it would pass unnoticed.
    for (bool shownBefore : {true, false}) {
        for (bool showParent : {true, false}) {
            SCOPED_TRACE(std::string(shownBefore ? "shown" : "hidden") + " before, " +
                         (showParent ? "shown" : "hidden") + " under the piece");
            Transform* head = Drawing("head");
            head->gameObject()->GetComponent<SpriteRenderer>()->setEnabled(shownBefore);
            auto* helmet = Copy<HelmetItem>("Helmet_1");
            helmet->showParentGraphics = showParent;
            helmet->Equip(EquipTargetType::physics_model, physics);
            EXPECT_EQ(Shown(head), showParent);
            helmet->Unequip();
            // Checked before the step, so Unequip itself has to restore the drawing rather than
            // leave it to the later destruction of the helmet.
            EXPECT_EQ(Shown(head), shownBefore);
            Step(1);
        }
    }
}

TEST_F(EquipmentTest, APieceForALimbTheFigureLacksIsLoggedAndLeftOff) {
    auto* chest = Copy<ChestItem>("Chest_1");
    chest->spine2Item->targetLimbName = "tail";
    // Held separately to show at the end that Unequip destroys this piece too, although it never
    // hung on a limb.
    Ref<OutfitItem> stray = chest->spine2Item;
    LogCapture log;
    chest->Equip(EquipTargetType::animation_model, animation);
    EXPECT_TRUE(log.Contains("no limb \"tail\""));
    EXPECT_FALSE(stray->isAttached());
    EXPECT_FALSE(stray->gameObject()->activeInHierarchy()) << "not drawn floating elsewhere";
    EXPECT_TRUE(chest->isAttached()) << "the other pieces still go on";
    EXPECT_TRUE(chest->spine1Item->isAttached());
    chest->Unequip();
    Step(1);
    EXPECT_FALSE(stray);
}

// The player's holder in a level: the stored choice dresses the standing figure, then the
// ragdoll at launch, and a restart takes everything off both.
class PlayerEquipmentTest : public OutfitTest {
protected:
    void SetUp() override {
        OutfitTest::SetUp();
        // The value 2 marks an item as owned and worn. The worn keys alone would not do, since a
        // choice that is not owned falls back to the empty item of its type. Ids are 100 * type +
        // index, so 101 is item 1 of type 1.
        for (int id : {1, 101}) PlayerPrefs::SetInt(OutfitCanvasManager::ItemKey(id), 2);
        PlayerPrefs::SetInt(OutfitCanvasManager::WornKey(0), 1);
        PlayerPrefs::SetInt(OutfitCanvasManager::WornKey(1), 101);
        MakeShop();
        player = Instantiate(Resources::Load("Player/Player"))->GetComponent<StickmanPlayer>();
        ASSERT_NE(player, nullptr);
        holder = player->gameObject()->GetComponent<EquipmentPlayerHolder>();
        ASSERT_NE(holder, nullptr);
        Step(2);
    }
    // Leaves out pieces already marked for destruction, so a count right after a change of outfit
    // sees the set that stays.
    std::size_t PiecesUnder(Component* skeleton) const {
        std::size_t count = 0;
        for (OutfitItem* item : skeleton->gameObject()->GetComponentsInChildren<OutfitItem>(true))
            count += item->destroyPending() ? 0 : 1;
        return count;
    }

    StickmanPlayer* player = nullptr;
    EquipmentPlayerHolder* holder = nullptr;
};

TEST_F(PlayerEquipmentTest, TheFigureWearsTheStoredChoiceAndNeverTwoSets) {
    StickmanAnimationController* animation = player->animationController();
    EXPECT_EQ(holder->ItemsOn(animation).size(), 2u);
    EXPECT_EQ(PiecesUnder(animation), 4u) << "a helmet and a chest piece of three";
    EXPECT_GT(player->collisionDamageOutfitProtectionPercent, 0.0f);

    shop->Activate(true);
    shop->Activate(false);
    // Closing a shop that is already closed must replace the set or keep it, not add to it: 4
    // pieces, not 8.
    shop->Activate(false);
    Step(1);
    EXPECT_EQ(holder->ItemsOn(animation).size(), 2u);
    EXPECT_EQ(PiecesUnder(animation), 4u) << "closing the shop twice leaves one set";
    EXPECT_EQ(PiecesUnder(player->physicsController()), 0u);

    // No frame is run before the counts, so the ragdoll has to be dressed within this call.
    GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
    EXPECT_EQ(PiecesUnder(player->physicsController()), 4u);
    EXPECT_EQ(PiecesUnder(animation), 4u) << "the standing figure keeps its pieces";

    holder->LevelReset();
    Step(1);
    EXPECT_EQ(PiecesUnder(player->physicsController()), 0u);
    EXPECT_EQ(PiecesUnder(animation), 0u);
    EXPECT_TRUE(holder->currentEquipedItems.empty());
}

// LevelReset alone leaves both skeletons bare, as the test above shows; ResetPlayer has to end
// with the standing figure dressed again.
TEST_F(PlayerEquipmentTest, ARestartDressesOnlyTheStandingFigureAgain) {
    GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
    player->ResetPlayer();
    Step(1);
    EXPECT_EQ(PiecesUnder(player->animationController()), 4u);
    EXPECT_EQ(PiecesUnder(player->physicsController()), 0u) << "until the next launch";
}

}  // namespace
