/*
 * Checks what the shop sells and what it accepts from storage: slots bought by a click, stunts
 * bought by their button, saved cells that make no sense, and a save file that is damaged or cut
 * off. Storage tests write the prefs first and then build the level, since loading is where the
 * shop judges them. Purchase tests go from an input to a dialog to an answer, and then read the
 * prefs again with Reload to see what was really saved.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace {

const std::string kFlip = "stunt_flip_0";
const std::string kStretch = "stunt_stretch_0";

// A slot costs 100. With 50 the click brings only the notice; with 150 it brings the question, and
// a Yes leaves 50. The dialog counts slots from one while cells and keys count from zero, so
// Cell(1) is "#2" in the text and "cell_slot_1" in the store.
TEST_F(ShopTest, LockedSlotIsBoughtByAClickWithEnoughMoney) {
    struct Case {
        int money;
        const char* dialog;
    };
    const Case cases[] = {
        {50, "Don't have enough money!"},
        {150, "Do you want to purchase pose slot #2 for 100$ ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        NextCase();
        MakeLevel(c.money);
        OpenShop();
        Click(Centre(Cell(1)));
        ASSERT_TRUE(DialogShown());
        EXPECT_EQ(DialogText(), c.dialog);
        // The short-of-money row ends here: OK closes the notice, the slot stays locked and the
        // money is untouched.
        if (c.money < 100) {
            PressOk();
            EXPECT_TRUE(Cell(1)->isBlocked);
            EXPECT_EQ(GameData::instance()->money(), c.money);
            continue;
        }
        Answer(true);
        EXPECT_FALSE(Cell(1)->isBlocked);
        EXPECT_FALSE(Cell(1)->blockedGroup->activeSelf());
        EXPECT_EQ(GameData::instance()->money(), c.money - 100);
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetString("cell_slot_1"), "unlocked");
        EXPECT_TRUE(Cell(2)->isBlocked) << "only the clicked slot";
    }
}

// Only a press and release on the same locked cell is an offer to buy. The money is ample for the
// slot, and a shortage would show a notice too, so a missing dialog means that the click itself
// was not taken.
TEST_F(ShopTest, ALockedSlotIsNotBoughtByAPressThatEndsElsewhere) {
    MakeLevel(1000);
    OpenShop();
    Press(Centre(Cell(1)));
    Queue(InputEvent::Kind::pointer_move, EmptySpot());
    Step(3);
    Release(EmptySpot());
    // Waits long enough for a dialog to have appeared, so that its absence means something.
    RunFor(0.4);
    EXPECT_FALSE(DialogShown());
    // Nor does a drag of a bought stunt let go over it.
    Buy(kFlip);
    // The stunt was bought behind the shop's back, so the shop has to load again before its button
    // can be dragged as an owned one. The money stays at 1000 because Buy in the fixture does not
    // charge.
    shop->LoadData();
    Drag(Centre(Button(kFlip)), Centre(Cell(2)));
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(Cell(2)->isBlocked);
    EXPECT_EQ(GameData::instance()->money(), 1000);
}

// Unlike a drop on a cell, this purchase leaves the button in the list, unlocked. The price is
// 750, so 1000 becomes 250.
TEST_F(ShopTest, BuyButtonBuysWithoutPlacing) {
    MakeLevel(1000);
    OpenShop();
    Button(kStretch)->btnBuy();
    RunFor(0.4);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(DialogText(), "Do you want to purchase pose for 750$ ?");
    Answer(true);
    EXPECT_EQ(GameData::GetStunt(kStretch)->purchaseState, StuntPurchaseState::purchased);
    EXPECT_EQ(Button(kStretch)->buttonState, StuntButtonState::unlocked);
    EXPECT_TRUE(InList(Button(kStretch)));
    EXPECT_EQ(GameData::instance()->money(), 250);
    // The remaining 250 would not cover 750, so a shop that looked at the money before the
    // ownership would show the notice here.
    Button(kStretch)->btnBuy();  // already bought: nothing asked, nothing paid
    RunFor(0.4);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(GameData::instance()->money(), 250);
}

// Saved cells come from a file anyone can edit; only what the shop could have put there loads.
TEST_F(ShopTest, StoredCellsThatCannotBeTrueLoadEmpty) {
    struct Case {
        const char* name;
        // Run after NextCase and before MakeLevel, because the cells are read from the store while
        // the level loads.
        std::function<void()> store;
        std::string cell0, cell1;
    };
    const Case cases[] = {
        {"unknown stunt", [] { PlayerPrefs::SetString("cell_0", "stunt_moonwalk_9"); }, "none",
         "none"},
        {"the catalogue's empty entry", [] { PlayerPrefs::SetString("cell_0", ""); }, "none",
         "none"},
        {"not bought", [] { PlayerPrefs::SetString("cell_0", kFlip); }, "none", "none"},
        {"in a locked slot",
         [] {
             Buy(kFlip);
             PlayerPrefs::SetString("cell_1", kFlip);
         },
         "none", "none"},
        {"twice",
         [] {
             // Slot 1 is unlocked here so that the duplicate is the only reason to refuse cell 1.
             // The lower cell keeps the stunt and the later one loads empty.
             Buy(kFlip);
             PlayerPrefs::SetString("cell_slot_1", "unlocked");
             PlayerPrefs::SetString("cell_0", kFlip);
             PlayerPrefs::SetString("cell_1", kFlip);
         },
         kFlip, "none"},
        {"a number instead of a name", [] { PlayerPrefs::SetInt("cell_0", 3); }, "none", "none"},
        {"bought and open",
         [] {
             Buy(kFlip);
             PlayerPrefs::SetString("cell_0", kFlip);
         },
         kFlip, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        c.store();
        // Has to exist before MakeLevel, since the message it looks for is logged during loading.
        LogCapture log;
        MakeLevel(0);
        EXPECT_EQ(Cell(0)->currentCellStunt, c.cell0);
        EXPECT_EQ(Cell(1)->currentCellStunt, c.cell1);
        // The run buttons must agree with the cells, so a refused entry may not reach the run
        // either.
        EXPECT_EQ(hud->inGameStuntButtons[0]->currentStunt, c.cell0);
        EXPECT_EQ(hud->inGameStuntButtons[1]->currentStunt, c.cell1);
        EXPECT_EQ(hud->inGameStuntButtons[1]->buttonIsActivated, c.cell1 != "none");
        // A refused name is logged, but two rows stay silent: the valid one, and the number, which
        // loads as an empty cell without the message.
        const bool dropped = std::string(c.name) != "bought and open" &&
                             std::string(c.name) != "a number instead of a name";
        EXPECT_EQ(log.Contains("the cell is left empty"), dropped);
    }
}

// The JSON stops in the middle of an entry, so it cannot be parsed. The level still has to load,
// with empty cells and no run button from the broken text.
TEST_F(ShopTest, AStoreThatCannotBeReadStartsTheShopEmpty) {
    saves.Write("prefs.json", "{\"version\": 1, \"strings\": {\"cell_0\": ");
    PlayerPrefs::Reload();
    MakeLevel(1000);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Cell(i)->currentCellStunt, "none");
    EXPECT_FALSE(hud->inGameStuntButtons[0]->buttonIsActivated);
}

// A kill during a purchase stops the writes of the save file at some point. Whatever that
// point, the next start sees the coins and the stunt (or slot) both paid or both not.
TEST_F(ShopTest, APurchaseCutShortLeavesCoinsAndItemTogether) {
    struct Case {
        const char* name;
        std::function<void()> ask;  // up to the purchase question
        // Asks the prefs, not the shop's objects, because it is called after the reload and has to
        // report what reached the file.
        std::function<bool()> owned;
        int price;
    };
    const Case cases[] = {
        {"stunt dropped into a cell", [this] { Drag(Centre(Button(kFlip)), Centre(Cell(0))); },
         [] { return PlayerPrefs::GetInt("purchase_stunt_flip_0") == 1; }, 300},
        {"stunt by its buy button",
         [this] {
             Button(kFlip)->btnBuy();
             RunFor(0.4);
         },
         [] { return PlayerPrefs::GetInt("purchase_stunt_flip_0") == 1; }, 300},
        {"slot", [this] { Click(Centre(Cell(1))); },
         [] { return PlayerPrefs::GetString("cell_slot_1") == "unlocked"; }, 100},
    };
    for (const Case& c : cases)
        for (int writesAllowed : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) +
                         ", writes before the kill: " + std::to_string(writesAllowed));
            NextCase();
            MakeLevel(1000);
            OpenShop();
            c.ask();
            ASSERT_TRUE(DialogShown());
            // Flushes whatever is still pending, so that the first write counted below belongs to
            // the purchase and not to the setup.
            PlayerPrefs::Save();
            int writes = 0;
            // Only the rename onto prefs.json is counted, the step that puts the new contents in
            // place; other steps and files pass. With writesAllowed 0, the first rename makes
            // writes 1, and 1 > 0 fails with EIO. With 1, the first passes and a second would
            // fail.
            AtomicFile::SetFault([&](AtomicFile::Step step, const std::filesystem::path& path) {
                if (step != AtomicFile::Step::rename || path.filename() != "prefs.json") return 0;
                return ++writes > writesAllowed ? EIO : 0;
            });
            Answer(true);
            // Removed before the reload and the next row. The hook refers to this pass's local
            // variables, so it may not outlive them.
            AtomicFile::SetFault(nullptr);
            PlayerPrefs::Reload();  // the next start of the game
            // Paid means the exact price is gone: 700 left for the stunt, 900 for the slot.
            const bool paid = PlayerPrefs::GetInt("money") == 1000 - c.price;
            EXPECT_EQ(paid, c.owned()) << "money " << PlayerPrefs::GetInt("money");
            // Rules out any third amount, such as a price taken twice.
            EXPECT_TRUE(PlayerPrefs::GetInt("money") == 1000 || paid);
            // If the coins and the item were saved in two writes, the row that allows one would
            // keep the first and lose the second, and paid and owned would disagree.
            EXPECT_EQ(paid, writesAllowed > 0) << "one write carries the whole purchase";
        }
}

}  // namespace
