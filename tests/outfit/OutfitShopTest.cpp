/*
 * Tests the outfit shop from its catalogue to the stored purchase: previewing, buying, wearing,
 * the totals shown and what happens with a damaged store or a failed write. A test makes the shop
 * with MakeShop, acts on it through the calls behind its buttons, and compares the shop's own data
 * with the values in PlayerPrefs. Stored states are 0 for locked, 1 for owned and 2 for worn, and
 * a separate key per type holds the id of the worn item. Keys written after the shop is made count
 * only once LoadData is called.
 */
#include <cerrno>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OutfitFixture.h"
#include "outfit/OutfitItem.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIGraphic.h"
#include "stickman/StickmanSkeletonUtils.h"

namespace {

using State = OutfitItemPurchaseState;

TEST_F(OutfitTest, TheCatalogueHoldsFourTypesOfAnEmptyItemAndFiveDrawnPiecesEach) {
    MakeShop();
    ASSERT_EQ(shop->items.size(), 4u);
    for (std::size_t t = 0; t < shop->items.size(); ++t) {
        const OutfitItemTypeData& type = shop->items[t];
        ASSERT_GE(type.itemsData.size(), 6u) << type.typeName;
        // A type's id is its index in the list, and an item's id is 100 * type + index, so item 3
        // of type 1 has id 103. The empty item of a type is therefore type * 100, which the other
        // tests use as the choice for wearing nothing.
        EXPECT_EQ(type.typeID, static_cast<int>(t));
        for (std::size_t k = 0; k < type.itemsData.size(); ++k) {
            const OutfitItemData& item = type.itemsData[k];
            SCOPED_TRACE(item.outfitItemName);
            EXPECT_EQ(item.outfitItemID, static_cast<int>(100 * t + k));
            ASSERT_EQ(item.properties.size(), 4u);
            // The order of the properties matters as well as their names, because the totals are
            // added up by index.
            for (std::size_t p = 0; p < 4; ++p)
                EXPECT_EQ(item.properties[p].name, GameData::outfitItemsPropertiesNames[p]);
            if (k == 0) {
                EXPECT_FALSE(item.outfitPrefab) << "the empty item is never drawn";
                continue;
            }
            ASSERT_TRUE(item.outfitPrefab);
            auto* piece = item.outfitPrefab->GetComponent<OutfitItem>();
            ASSERT_NE(piece, nullptr);
            std::vector<OutfitItem*> pieces = piece->Parts();
            // The main piece is added to its parts so that its own limb name is checked too. A
            // name the skeleton does not know would cause the piece to be left off when it is
            // equipped.
            pieces.push_back(piece);
            for (OutfitItem* part : pieces) {
                ASSERT_NE(part, nullptr);
                EXPECT_GE(StickmanSkeletonUtils::GetSkeletonLimbID(part->targetLimbName), 0)
                    << part->targetLimbName;
            }
        }
    }
}

TEST_F(OutfitTest, AFreshStoreWearsNothingAndOwnsOnlyTheEmptyItems) {
    MakeShop();
    for (const OutfitItemTypeData& type : shop->items) {
        // Nothing is stored yet, so each type falls back to its empty item, which counts as worn
        // while the rest are locked.
        EXPECT_EQ(type.equipedItemID, type.typeID * 100);
        EXPECT_EQ(type.selectedItemID, type.typeID * 100);
        EXPECT_EQ(type.itemsData[0].state, State::equiped);
        for (std::size_t k = 1; k < type.itemsData.size(); ++k)
            EXPECT_EQ(type.itemsData[k].state, State::locked);
    }
    EXPECT_TRUE(shop->PlayerCurrentEquipedItems().empty());
    EXPECT_FLOAT_EQ(shop->GetCollisionProtectionPercent(), 0.0f);
    EXPECT_FLOAT_EQ(shop->GetBulletProtectionPercent(), 0.0f);
}

TEST_F(OutfitTest, BuyingAsksFirstThenWearsTheItemAndStoresCoinsAndKeysTogether) {
    MakeShop();
    SetMoney(5000);
    shop->Activate(true);
    shop->SwitchToItemType(1);
    // The click selects 103 and shows its price, but the store still holds 0 for it. The purchase
    // starts with PurchaseSelectedItem and is carried out only when the question is answered with
    // Yes.
    shop->HandleItemClick(103, nullptr);
    const OutfitItemData& item = Item(103);
    EXPECT_EQ(StoredState(103), 0) << "a click on a locked item only previews it";
    EXPECT_EQ(shop->items[1].selectedItemID, 103);
    EXPECT_TRUE(shop->lockedItemBuyButton->activeSelf());
    EXPECT_FALSE(shop->unlockedItemBuyButton->activeSelf());
    EXPECT_EQ(shop->itemPriceText->text(), std::to_string(item.price));

    shop->PurchaseSelectedItem();
    EXPECT_EQ(DialogText(), "Do you want to purchase " + item.outfitItemName + " for " +
                                std::to_string(item.price) + "$ ?");
    // A No must leave both the coins and the stored state alone, and the item must stay selected,
    // since the second attempt does not click it again.
    Answer(false);
    EXPECT_EQ(Money(), 5000);
    EXPECT_EQ(StoredState(103), 0);

    shop->PurchaseSelectedItem();
    Answer(true);
    EXPECT_EQ(Money(), 5000 - item.price);
    EXPECT_EQ(StoredState(103), 2);
    // One item per type is worn, so buying 103 moves the empty item 100 from worn (2) down to
    // owned (1).
    EXPECT_EQ(StoredState(100), 1) << "the item worn before is still owned";
    EXPECT_EQ(StoredWorn(1), 103);
    EXPECT_EQ(shop->itemPriceText->text(), "unlocked");
    EXPECT_TRUE(shop->unlockedItemBuyButton->activeSelf());
    ASSERT_NE(shop->GetButton(103), nullptr);
    EXPECT_EQ(shop->GetButton(103)->buttonState, OutfitItemButtonState::equiped);
    EXPECT_EQ(shop->GetButton(100)->buttonState, OutfitItemButtonState::unlocked);

    PlayerPrefs::Reload();  // what the next start of the game reads
    EXPECT_EQ(Money(), 5000 - item.price);
    EXPECT_EQ(StoredState(103), 2);
    EXPECT_EQ(StoredWorn(1), 103);
}

TEST_F(OutfitTest, TooLittleMoneyShowsTheNoticeAndChangesNothing) {
    MakeShop();
    // One coin short is the closest amount that must still be refused.
    SetMoney(Item(104).price - 1);
    shop->Activate(true);
    shop->SwitchToItemType(1);
    shop->HandleItemClick(104, nullptr);
    shop->PurchaseSelectedItem();
    FinishFades();
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(DialogText(), "Don't have enough money!");
    EXPECT_EQ(Dialog().singleButtonGroup.buttons[0].buttonText->text(), "OK");
    EXPECT_EQ(Money(), Item(104).price - 1);
    EXPECT_EQ(StoredState(104), 0);
    EXPECT_EQ(StoredWorn(1), 100);
}

TEST_F(OutfitTest, MoneySpentWhileTheQuestionWaitsIsCheckedAgainAtYes) {
    MakeShop();
    // Exactly the price is enough to be asked the question. Taking 10 coins away before the answer
    // leaves the check made at Yes as the one that has to refuse.
    SetMoney(Item(2).price);
    shop->Activate(true);
    shop->HandleItemClick(2, nullptr);
    shop->PurchaseSelectedItem();
    SetMoney(Item(2).price - 10);  // spent elsewhere before the answer
    Answer(true);
    EXPECT_EQ(Money(), Item(2).price - 10);
    EXPECT_EQ(StoredState(2), 0);
}

TEST_F(OutfitTest, AnOwnedItemIsWornByAClickAndTheChoiceIsStored) {
    // Item 201 is owned and 202 is worn. Both keys of 202 are needed: the state to own it and the
    // worn key to choose it.
    PlayerPrefs::SetInt(OutfitCanvasManager::ItemKey(201), 1);
    PlayerPrefs::SetInt(OutfitCanvasManager::ItemKey(202), 2);
    PlayerPrefs::SetInt(OutfitCanvasManager::WornKey(2), 202);
    MakeShop();
    shop->Activate(true);
    shop->SwitchToItemType(2);
    EXPECT_EQ(Item(202).state, State::equiped);
    shop->HandleItemClick(201, nullptr);
    EXPECT_EQ(Item(201).state, State::equiped);
    EXPECT_EQ(Item(202).state, State::unlocked);
    EXPECT_EQ(StoredWorn(2), 201);
    // The item taken off has to be written back as 1. If its stored 2 stayed, two items of the
    // same type would be marked as worn.
    EXPECT_EQ(StoredState(202), 1);
    EXPECT_FALSE(DialogShown()) << "wearing an owned item asks nothing";
}

TEST_F(OutfitTest, LeavingATypeDropsAnUnboughtPreview) {
    MakeShop();
    shop->Activate(true);
    shop->HandleItemClick(4, nullptr);
    EXPECT_EQ(shop->items[0].selectedItemID, 4);
    // This list is indexed by type, so entry 0 is the preview of the type whose item was clicked.
    ASSERT_TRUE(shop->currentModelEquipedItems[0]) << "the preview figure shows it";
    EXPECT_TRUE(shop->currentModelEquipedItems[0]->isAttached());
    // Leaving the type is what resets the selection to the worn item; coming back shows that the
    // preview is not restored.
    shop->SwitchToItemType(3);
    shop->SwitchToItemType(0);
    EXPECT_EQ(shop->items[0].selectedItemID, 0);
    EXPECT_FALSE(shop->currentModelEquipedItems[0]);
    EXPECT_EQ(StoredWorn(0), 0);
    EXPECT_TRUE(shop->itemTypeGroups[0]->activeSelf());
    EXPECT_FALSE(shop->itemTypeGroups[3]->activeSelf());
}

TEST_F(OutfitTest, TheHubOpensTheShopOnlyBeforeTheRunAndClosingAlwaysWorks) {
    MakeShop();
    ASSERT_EQ(hub->outfitCanvasManager.get(), static_cast<IOutfitScreen*>(shop));
    EXPECT_EQ(shop->transform()->parent(), hudRoot->transform()) << "made into the level's HUD";
    // Asking again must return the shop already made, not build a second one.
    EXPECT_EQ(OutfitCanvasManager::InScene(), shop) << "and only once";
    hub->ActivateOutfitCanvasManager(true);
    FinishFades();
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    ASSERT_TRUE(shop->outfitCamera);
    EXPECT_TRUE(shop->outfitCamera->activeInHierarchy()) << "the preview figure is drawn";
    EXPECT_FALSE(hud->beforeStartGroup->activeSelf()) << "the start buttons make room";

    hub->ActivateOutfitCanvasManager(false);
    FinishFades();
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_FALSE(shop->outfitCamera->activeInHierarchy());
    EXPECT_TRUE(hud->beforeStartGroup->activeSelf());

    // The shop is closed at this point, so its staying inactive shows that the request to open it
    // was refused.
    GameControllerBase::instance()->gameState = GameState::gameplay;
    hub->ActivateOutfitCanvasManager(true);
    FinishFades();
    EXPECT_FALSE(shop->gameObject()->activeSelf()) << "not once the run has begun";
}

// The preview figure is drawn by its own camera under the interface, so nothing of the open
// shop may stand opaque over its part of the screen once the fade-in is over.
TEST_F(OutfitTest, TheOpenShopLeavesItsPreviewFigureInSight) {
    MakeShop();
    hub->ActivateOutfitCanvasManager(true);
    FinishFades();
    const glm::vec4 r = shop->previewScreenRect;
    // The rectangle is given as x, y, width and height in fractions of the screen. A left edge of
    // 0.5 and a width of 0.4, for example, would put the centre at 0.7 of the screen's width.
    const glm::vec2 centre{(r.x + r.z / 2) * Screen::width(), (r.y + r.w / 2) * Screen::height()};
    int drawnOver = 0;
    for (const UINode& node : UIGeometry::BuildTree()) {
        if (!node.object->transform()->IsChildOf(shop->transform())) continue;
        const UIGraphic* graphic = node.object->GetComponent<UIGraphic>();
        // Graphics that are switched off or do not cover the centre cannot hide the figure there,
        // so they are passed over.
        if (!graphic || !graphic->enabled() || !node.placement.ScreenBounds().Contains(centre))
            continue;
        // The node's alpha goes into the colour, so a graphic inside a faded group is judged by
        // what is drawn, not by its own colour alone.
        const float alpha = graphic->DrawColor(node.alpha).a;
        EXPECT_LT(alpha, 0.05f) << node.object->name() << " hides the preview figure";
        ++drawnOver;
    }
    // Without this the test would also pass if the loop had found nothing to check.
    EXPECT_GT(drawnOver, 0) << "the probe lies on the shop, whose blocker takes the taps there";
}

// The stored choice is what dresses the player: a corrupt or forged store must neither give
// an item away nor wear something of another type.
TEST_F(OutfitTest, ABadStoredChoiceWearsTheEmptyItem) {
    struct Case {
        const char* what;
        int type;
        int stored;
        int ownedItem;  // stored as bought beforehand; -1 for none
    };
    // Each row gives the store a different reason to be refused. Item 203 is owned, so only its
    // type is wrong: 203 belongs to type 2, not 1. The id 150 has the right type but index 50, and
    // 2147483647 is the largest 32-bit int, so adding to it would overflow.
    const Case cases[] = {
        {"an item of another type", 1, 203, 203},
        {"an index past the type's items", 1, 150, -1},
        {"an item that was never bought", 1, 102, -1},
        {"a negative id", 2, -5, -1},
        {"a huge id", 3, 2147483647, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        if (c.ownedItem >= 0) PlayerPrefs::SetInt(OutfitCanvasManager::ItemKey(c.ownedItem), 1);
        PlayerPrefs::SetInt(OutfitCanvasManager::WornKey(c.type), c.stored);
        MakeShop();
        LogCapture log;
        // Making the shop has already read the store once. Loading again under the capture brings
        // the message into the log, and it also shows that the first load did not overwrite the
        // bad value.
        shop->LoadData();
        EXPECT_EQ(shop->items[static_cast<std::size_t>(c.type)].equipedItemID, c.type * 100);
        EXPECT_TRUE(log.Contains("\"type_item_" + std::to_string(c.type) + "\" holds"));
        EXPECT_TRUE(shop->PlayerCurrentEquipedItems().empty());
        // Removes the HUD with this round's shop at once, so that the next MakeShop starts from a
        // new one.
        DestroyImmediate(hudRoot);
    }
}

TEST_F(OutfitTest, AStoredStateOutsideTheThreeCountsAsNotBought) {
    // Valid states run from 0 to 2, so 7 and -1 both count as locked. The worn key then names the
    // locked 301 and falls back to 300, while 303 counts as merely owned despite its stored 2.
    PlayerPrefs::SetInt(OutfitCanvasManager::ItemKey(301), 7);
    PlayerPrefs::SetInt(OutfitCanvasManager::ItemKey(302), -1);
    PlayerPrefs::SetInt(OutfitCanvasManager::ItemKey(303), 2);  // owned, but not the worn one
    PlayerPrefs::SetInt(OutfitCanvasManager::WornKey(3), 301);
    MakeShop();
    EXPECT_EQ(Item(301).state, State::locked);
    EXPECT_EQ(Item(302).state, State::locked);
    EXPECT_EQ(Item(303).state, State::unlocked) << "only the stored choice is worn";
    EXPECT_EQ(shop->items[3].equipedItemID, 300);
}

TEST_F(OutfitTest, TotalsAreTheWornValuesOverTheBestPossibleOnes) {
    MakeShop();
    const OutfitCanvasManager::Totals max = shop->CalculateMaxPropertyValues();
    // Works out the maximum separately from the shop: the highest value of a property within each
    // type, added up over the types, because one item of each type can be worn. Highest values of
    // 0.3 and 0.5 in two types give 0.8. The highest values of different properties may come from
    // different items.
    OutfitCanvasManager::Totals best{};
    for (const OutfitItemTypeData& type : shop->items)
        for (std::size_t p = 0; p < 4; ++p) {
            float top = 0;
            for (const OutfitItemData& item : type.itemsData)
                top = std::max(top, item.properties[p].value);
            best[p] += top;
        }
    for (std::size_t p = 0; p < 4; ++p) EXPECT_FLOAT_EQ(max[p], best[p]);

    for (int id : {5, 102, 303}) PlayerPrefs::SetInt(OutfitCanvasManager::ItemKey(id), 1);
    PlayerPrefs::SetInt(OutfitCanvasManager::WornKey(0), 5);
    PlayerPrefs::SetInt(OutfitCanvasManager::WornKey(1), 102);
    PlayerPrefs::SetInt(OutfitCanvasManager::WornKey(3), 303);
    // The shop was made before these keys were written, so it has to read the store again.
    shop->LoadData();
    // Type 2 keeps its empty item and is left out of the sum, which expects that item to add
    // nothing.
    auto worn = [&](std::size_t p) {
        return Item(5).properties[p].value + Item(102).properties[p].value +
               Item(303).properties[p].value;
    };
    EXPECT_FLOAT_EQ(shop->GetBulletProtectionPercent(), worn(0) / max[0]);
    EXPECT_FLOAT_EQ(shop->GetCollisionProtectionPercent(), worn(1) / max[1]);
    EXPECT_FLOAT_EQ(shop->GetAgilityPercent(), worn(3) / max[3]);
    // Weights are kept per type and not as a share of the maximum, so index 1 is the weight of the
    // chosen item of type 1, its property 2.
    EXPECT_EQ(shop->GetWeights().at(1), Item(102).properties[2].value);
    std::vector<GameObject*> templates = shop->PlayerCurrentEquipedItems();
    // Empty items have no prefab and are left out, so the list is shorter than the number of
    // types. The item of type 3 is therefore at index 2.
    ASSERT_EQ(templates.size(), 3u);
    EXPECT_EQ(templates[0], Item(5).outfitPrefab.get());
    EXPECT_EQ(templates[2], Item(303).outfitPrefab.get());
}

TEST_F(OutfitTest, APropertyNoItemHasGivesZeroNotNaN) {
    MakeShop();
    for (OutfitItemTypeData& type : shop->items)
        for (OutfitItemData& item : type.itemsData) item.properties[0].value = 0;
    // Works the totals out again from the zeroed values. The maximum is now 0, and dividing the
    // worn value by it would be 0 / 0, which is NaN.
    shop->Initialize();
    EXPECT_EQ(shop->GetBulletProtectionPercent(), 0.0f);
    EXPECT_FALSE(std::isnan(shop->GetBulletProtectionPercent()));
    OutfitBarPropertyDisplayer* bar = shop->totalPropertyDisplayers[0].get();
    EXPECT_FALSE(std::isnan(bar->value));
    // A NaN total would reach the width of the bar as well, so the drawn size is checked along
    // with the number.
    EXPECT_EQ(bar->propertyValueRect->sizeDelta().x, 0.0f);
}

// Coins and the item's keys go to the file in one write: a kill at any write of the purchase
// leaves both as they were or both bought, never coins gone without the item.
TEST_F(OutfitTest, APurchaseKilledAtAnyWriteChangesCoinsAndItemTogetherOrNotAtAll) {
    // With 0 the first write already fails. With 1 the first succeeds and a second one would fail,
    // which would catch a purchase split over two writes. With 2 there is room to spare.
    for (int writesLetThrough : {0, 1, 2}) {
        SCOPED_TRACE(writesLetThrough);
        PlayerPrefs::DeleteAll();
        // Set before the fault is in place, so the file already holds 4000 for the failed round to
        // fall back to.
        SetMoney(4000);
        MakeShop();
        shop->HandleItemClick(3, nullptr);
        shop->PurchaseSelectedItem();
        int writes = 0;
        AtomicFile::SetFault([&](AtomicFile::Step step, const std::filesystem::path& path) {
            // Counts just the renames onto prefs.json, so that other steps and files go through
            // and a write is counted once. Returning EIO makes the step fail with that error.
            if (step != AtomicFile::Step::rename || path.filename() != "prefs.json") return 0;
            return ++writes > writesLetThrough ? EIO : 0;
        });
        {
            LogCapture quiet;
            Answer(true);
        }
        // The handler refers to local variables of this round, so it has to be removed before they
        // go out of scope.
        AtomicFile::SetFault(nullptr);
        EXPECT_LE(writes, 1) << "one write for the purchase";
        // Drops the values held in memory, which may already show the purchase, and reads back
        // what reached the file.
        PlayerPrefs::Reload();
        const bool paid = Money() != 4000;
        const bool owned = StoredState(3) == 2;
        // Either both are true or neither is; the next check adds that the purchase goes through
        // exactly when its first write is allowed.
        EXPECT_EQ(paid, owned);
        EXPECT_EQ(paid, writesLetThrough > 0);
        if (paid) {
            EXPECT_EQ(Money(), 4000 - Item(3).price);
            EXPECT_EQ(StoredWorn(0), 3);
        }
        DestroyImmediate(hudRoot);
    }
}

}  // namespace
