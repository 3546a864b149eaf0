/*
 * Drives the pose shop through simulated pointer input and checks three things together: where
 * each stunt button ends up, what each cell holds, and what was written to PlayerPrefs. A test
 * first fills the store, then calls MakeLevel so that the shop and the run buttons load from it,
 * opens the shop and drags. Purchases pass through a dialog that has to be answered before the
 * button settles in a cell or in the list. Money, owned stunts, unlocked slots and cell contents
 * live in PlayerPrefs, so anything the level should load has to be stored before MakeLevel.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "platform/log/Log.h"

namespace {

const std::string kFlip = "stunt_flip_0";        // 300
const std::string kStretch = "stunt_stretch_0";  // 750
const std::string kStar = "stunt_star_0";        // 9000

// With nothing stored, slot 0 is open and the other two are blocked, while all three cells and run
// buttons read "none". The run buttons are checked beside the cells because both are filled from
// the same saved data.
TEST_F(ShopTest, FreshStoreShowsEverythingLockedAndNothingInTheRun) {
    MakeLevel(1000);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Cell(i)->currentCellStunt, "none");
        EXPECT_EQ(Cell(i)->isBlocked, i > 0) << "slot " << i;
        EXPECT_FALSE(hud->inGameStuntButtons[i]->buttonIsActivated) << "run button " << i;
        EXPECT_EQ(hud->inGameStuntButtons[i]->currentStunt, "none");
    }
    // Asserted rather than expected, so that the loop below cannot pass simply by having no
    // buttons to visit.
    ASSERT_EQ(shop->stuntButtons.size(), 18u) << "one button per stunt of the catalogue";
    for (const auto& button : shop->stuntButtons) {
        const StuntInfo* info = GameData::GetStunt(button->stuntName);
        ASSERT_NE(info, nullptr) << button->stuntName;
        EXPECT_EQ(button->buttonState, StuntButtonState::locked) << button->stuntName;
        EXPECT_EQ(button->UnlockPrice, info->price);
        EXPECT_EQ(button->txtPrice->text(), std::to_string(info->price));
        // With 1000 in hand the badge shows on flip (300) and stretch (750) but not on star
        // (9000). A price equal to the money counts as affordable.
        EXPECT_EQ(button->notificationImage->gameObject()->activeSelf(), info->price <= 1000)
            << button->stuntName << ": the badge shows exactly what the money buys";
        EXPECT_NE(button->stuntImage->sprite(), nullptr)
            << button->stuntName << " has no pose icon";
    }
}

// The price is taken only after the Yes: 1000 - 300 leaves 700. The purchase and the placing are
// saved under separate keys, so both are read back after the reload.
TEST_F(ShopTest, BuyingFlipByDroppingItIntoTheFirstCell) {
    MakeLevel(1000);
    OpenShop();
    Drag(Centre(Button(kFlip)), Centre(Cell(0)));
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(DialogText(), "Do you want to purchase pose for 300$ ?");
    EXPECT_TRUE(Button(kFlip)->freezePositionTracking) << "it waits where it was dropped";
    Answer(true);
    EXPECT_TRUE(InCell(Button(kFlip), 0));
    EXPECT_EQ(GameData::instance()->money(), 700);
    PlayerPrefs::Reload();  // what the next start of the game sees
    EXPECT_EQ(PlayerPrefs::GetInt("purchase_stunt_flip_0"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("cell_0"), kFlip);
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 700);
}

// Money is checked again when the answer comes, not only when the question is asked. In the second
// row 1000 covers the price of 300 at the drop, but only 100 is left at the Yes, so the purchase
// has to fail without taking anything.
TEST_F(ShopTest, RefusedOrUnaffordablePurchaseGivesTheStuntBack) {
    struct Case {
        const char* name;
        int money;
        bool answerYes;     // the question's answer (when one is asked)
        int moneyAtAnswer;  // the money when the answer comes (it may have gone meanwhile)
    };
    const Case cases[] = {
        {"No to the question", 1000, false, 1000},
        {"money gone before Yes", 1000, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so each starts with NextCase before it builds its own level.
        NextCase();
        MakeLevel(c.money);
        OpenShop();
        Drag(Centre(Button(kFlip)), Centre(Cell(0)));
        ASSERT_TRUE(DialogShown());
        // Written while the question is still open. For the "No" row this stores the same 1000
        // again and changes nothing.
        PlayerPrefs::SetInt("money", c.moneyAtAnswer);
        Answer(c.answerYes);
        // A Yes without the money replaces the question with a notice that needs its own OK. A No
        // closes the matter, so that row has no second dialog to press.
        if (c.answerYes) {
            EXPECT_EQ(DialogText(), "Don't have enough money!");
            PressOk();
        }
        // Gives the button time to get back to the list before its resting place is checked.
        RunFor(0.5);
        EXPECT_TRUE(InList(Button(kFlip))) << "no button is left frozen where it was dropped";
        EXPECT_EQ(Cell(0)->currentCellStunt, "none");
        EXPECT_EQ(GameData::instance()->money(), c.moneyAtAnswer);
        EXPECT_EQ(GameData::GetStunt(kFlip)->purchaseState, StuntPurchaseState::none);
    }
}

// The drag is played step by step instead of through Drag, because the money has to change between
// the press and the release. At the press 1000 covers 750, so the drag begins; at the drop 100
// does not, so the notice appears directly, with no purchase question before it.
TEST_F(ShopTest, MoneyShortAtTheDropShowsTheNoticeAndOkReturnsTheStunt) {
    MakeLevel(1000);
    OpenShop();
    Press(Centre(Button(kStretch)));
    // Shows that the drag really began; otherwise the button could be in the list at the end just
    // because it never left.
    EXPECT_EQ(Button(kStretch)->dragState, StuntDragState::is_dragging_to_cell);
    PlayerPrefs::SetInt("money", 100);  // spent elsewhere while it is held
    Queue(InputEvent::Kind::pointer_move, Centre(Cell(0)));
    Step(20);
    Release(Centre(Cell(0)));
    RunFor(0.4);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(DialogText(), "Don't have enough money!");
    PressOk();
    EXPECT_TRUE(InList(Button(kStretch)));
    EXPECT_EQ(Cell(0)->currentCellStunt, "none");
}

TEST_F(ShopTest, AStuntNeitherBoughtNorAffordableDoesNotMove) {
    MakeLevel(1000);
    OpenShop();
    // Taken before the drag so that the later comparison is exact: the button may not shift at
    // all, not even briefly and then stay slightly off.
    const glm::vec2 home = Button(kStar)->position();
    Drag(Centre(Button(kStar)), Centre(Cell(0)));
    EXPECT_EQ(Button(kStar)->dragState, StuntDragState::none);
    EXPECT_EQ(Button(kStar)->position(), home);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(shop->stuntNameText->text(), "Star") << "pressing it still names it";
}

// Both stunts are owned and the level starts with no money, so placing a bought stunt has to be
// free. The cell keeps one stunt: the newcomer takes it and is saved there, and the earlier one
// goes back to the list.
TEST_F(ShopTest, BoughtStuntOnAFilledCellSendsTheOtherBack) {
    Buy(kFlip);
    Buy(kStretch);
    PlayerPrefs::SetString("cell_0", kFlip);
    MakeLevel(0);
    OpenShop();
    ASSERT_TRUE(InCell(Button(kFlip), 0));
    Drag(Centre(Button(kStretch)), Centre(Cell(0)));
    EXPECT_FALSE(DialogShown()) << "a bought stunt needs no question";
    EXPECT_TRUE(InCell(Button(kStretch), 0));
    EXPECT_TRUE(InList(Button(kFlip)));
    EXPECT_EQ(PlayerPrefs::GetString("cell_0"), kStretch);
}

// A stunt dragged out of a cell, by where it is let go.
TEST_F(ShopTest, DropsOfAStuntTakenFromACell) {
    enum class Target { drag_back, nothing, own_cell, empty_cell, filled_cell, blocked_cell };
    struct Case {
        const char* name;
        Target target;
        // Indexed by slot. The same list is compared with the cells on screen and with the saved
        // cells, so the two may not drift apart.
        std::vector<std::string> cellsAfter;
    };
    const Case cases[] = {
        {"onto the drag-back strip", Target::drag_back, {"none", kStretch, "none"}},
        {"over nothing", Target::nothing, {kFlip, kStretch, "none"}},
        {"over its own cell", Target::own_cell, {kFlip, kStretch, "none"}},
        {"onto an empty cell", Target::empty_cell, {"none", kStretch, kFlip}},
        {"onto a filled cell (swap)", Target::filled_cell, {kStretch, kFlip, "none"}},
        {"onto a locked cell", Target::blocked_cell, {kFlip, "none", "none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        Buy(kFlip);
        Buy(kStretch);
        PlayerPrefs::SetString("cell_slot_1", "unlocked");
        PlayerPrefs::SetString("cell_0", kFlip);
        // In most rows flip is in cell 0, stretch in cell 1, and cell 2 is open and empty. The
        // locked row needs slot 1 closed, so its unlock key is removed and stretch is not placed,
        // which is why that row expects "none" in cell 1.
        if (c.target == Target::blocked_cell) {
            PlayerPrefs::DeleteKey("cell_slot_1");
        } else {
            PlayerPrefs::SetString("cell_slot_2", "unlocked");
            PlayerPrefs::SetString("cell_1", kStretch);
        }
        MakeLevel(0);
        OpenShop();
        // The default target is a spot over nothing, so the "nothing" case below has no position
        // of its own to set.
        glm::vec2 to = EmptySpot();
        switch (c.target) {
            case Target::drag_back:
                to = Centre(shop->dragBack.get());
                break;
            case Target::nothing:
                break;
            case Target::own_cell:
                // Off the centre, so the pointer does move between press and release although it
                // ends over the cell it started from.
                to = Centre(Cell(0)) + glm::vec2(20.0f, 10.0f);
                break;
            case Target::empty_cell:
                to = Centre(Cell(2));
                break;
            case Target::filled_cell:
                to = Centre(Cell(1));
                break;
            case Target::blocked_cell:
                to = Centre(Cell(1));
                break;
        }
        // The press lands on the cell, not on the stunt's button: a placed stunt does not catch
        // the pointer, so the cell has to start the drag for it.
        Drag(Centre(Cell(0)), to);
        EXPECT_FALSE(DialogShown());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Cell(i)->currentCellStunt, c.cellsAfter[i]) << "cell " << i;
            // The default of "none" lets an emptied cell pass whether its key was removed or holds
            // the word "none".
            EXPECT_EQ(PlayerPrefs::GetString("cell_" + std::to_string(i), "none"), c.cellsAfter[i])
                << "saved cell " << i;
            if (c.cellsAfter[i] != "none") {
                EXPECT_TRUE(InCell(Button(c.cellsAfter[i]), i)) << c.cellsAfter[i];
                EXPECT_FALSE(Button(c.cellsAfter[i])
                                 ->buttonDragRoot->gameObject()
                                 ->GetComponent<UIGraphic>()
                                 ->raycastTarget())
                    << "a stunt in a cell lets the pointer through to the cell";
            }
        }
        if (c.target == Target::drag_back) {
            EXPECT_TRUE(InList(Button(kFlip)));
        }
        // The shared drag state has to be cleared after each kind of drop, including those that
        // change no cell, or the next drag would start with a stale button.
        EXPECT_EQ(shop->dragedStuntButton.get(), nullptr) << "the drag is over";
        EXPECT_FALSE(shop->dragBack->isHovered);
    }
}

// The run button is first seen active, so the hidden state at the end is a real change. The check
// comes after LoadData, which brings the run buttons in line with the cells again.
TEST_F(ShopTest, ATakenOffStuntLeavesItsRunButtonHiddenAtTheNextLoad) {
    Buy(kFlip);
    PlayerPrefs::SetString("cell_0", kFlip);
    MakeLevel(0);
    EXPECT_TRUE(hud->inGameStuntButtons[0]->buttonIsActivated);
    OpenShop();
    Drag(Centre(Cell(0)), Centre(shop->dragBack.get()));
    shop->LoadData();
    EXPECT_FALSE(hud->inGameStuntButtons[0]->buttonIsActivated);
    EXPECT_EQ(hud->inGameStuntButtons[0]->currentStunt, "none");
}

// Cell 1 feeds run button 1: the indices match, and the slot has to be stored as unlocked or the
// cell would load empty.
TEST_F(ShopTest, StoredCellFeedsItsRunButtonWithTheShopIconsRotation) {
    Buy(kStretch);
    PlayerPrefs::SetString("cell_slot_1", "unlocked");
    PlayerPrefs::SetString("cell_1", kStretch);
    MakeLevel(0);
    InGameStuntButton* runButton = hud->inGameStuntButtons[1].get();
    EXPECT_TRUE(runButton->buttonIsActivated);
    EXPECT_EQ(runButton->currentStunt, kStretch);
    EXPECT_EQ(runButton->stuntIconImage->sprite(), hub->GetStuntIcon(kStretch));
    EXPECT_TRUE(InCell(Button(kStretch), 1));

    // The icon of a later load copies however the shop's pose is turned.
    const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    shop->GetStuntCellIconRect(kStretch)->transform()->setLocalRotation(turned);
    shop->LoadData();
    const glm::quat copied = runButton->stuntIconImageRect->transform()->localRotation();
    // For unit quaternions a dot product of 1 means the same rotation. An icon left unturned would
    // give cos(15°), about 0.966, for the 30° turn and fail.
    EXPECT_NEAR(glm::dot(copied, turned), 1.0f, 1e-5f);
}

// The exit alone ends the tutorial; no stunt is dragged and nothing is bought. The flag is saved,
// so closing and reopening the shop does not bring the tutorial back.
TEST_F(ShopTest, TheFirstPointerExitFromACellEndsTheTutorial) {
    MakeLevel(1000);
    OpenShop();
    EXPECT_TRUE(shop->Tutorial->activeSelf());
    Press(Centre(Cell(1)));  // locked cells count too
    Queue(InputEvent::Kind::pointer_move, EmptySpot());
    // The move has to be processed while the press is still held, so that the pointer leaves the
    // cell before the release.
    Step(2);
    Release(EmptySpot());
    EXPECT_FALSE(shop->Tutorial->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial Stun"), 1);
    hub->ActivateStuntShopManager(false);
    RunFor(0.4);
    OpenShop();
    EXPECT_FALSE(shop->Tutorial->activeSelf()) << "gone for good";
}

}  // namespace

namespace {

// The shop opens from its button on the before-start display and closes with its own.
TEST_F(ShopTest, PosesButtonOpensTheShopAndCloseClosesIt) {
    MakeLevel(1000);
    Transform* open = hudRoot->transform()->Find("InGame/BeforeStart/StuntShopButton");
    ASSERT_NE(open, nullptr);
    // The shop starts closed, so the click below is what opens it.
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    Click(Centre(open->gameObject()->GetComponent<RectTransform>()));
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_EQ(shop->moneyText->text(), "1000");
    Transform* close = shop->transform()->Find("StuntShopCloseButton");
    ASSERT_NE(close, nullptr);
    Click(Centre(close->gameObject()->GetComponent<RectTransform>()));
    EXPECT_FALSE(shop->gameObject()->activeSelf());
}

}  // namespace
