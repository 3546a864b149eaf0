/*
 * Drives the level editor's world list through its button and input handlers and compares what the
 * entries on screen say with what worlds.json holds. The two run in opposite orders: entries show
 * the newest world first, while the file keeps creation order. A test loads the editor, creates or
 * opens worlds through the fixture, and then reads both sides with Labels and StoredNames.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "editor/WorldListFile.h"
#include "platform/ui/UIText.h"

namespace {

class EditorWorldListTest : public EditorSceneTest {
protected:
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (LevelButton* entry : Entries()) labels.push_back(entry->buttonText->text());
        return labels;
    }
    // Uses a WorldListFile of its own and reloads it before reading, so the names come from the
    // stored file and not from the worlds the editor holds in memory.
    std::vector<std::string> StoredNames() {
        WorldListFile file;
        file.file().Reload();
        std::vector<std::string> names;
        for (const auto& world : file.Load()) names.push_back(world->worldName);
        return names;
    }
};

TEST_F(EditorWorldListTest, NewWorldsComeFirstAndAnEmptyNameIsNoName) {
    LoadEditor();
    CreateWorld("Alpha");
    CreateWorld("");
    CreateWorld("Alpha");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Alpha", "No Name", "Alpha"}));
    // Stored in creation order; a new world never stores an empty name; equal names stay
    // two worlds.
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Alpha", "No Name", "Alpha"}));
    EXPECT_EQ(ui->currentLevelName, "") << "the name field is cleared with its pop-up";
    EXPECT_FALSE(ui->popUp->activeSelf());
}

TEST_F(EditorWorldListTest, StoredWorldsComeBackWithTheSceneAndAnEmptyStoredNameStaysEmpty) {
    saves.Write("worlds.json", R"({"version": 1, "values": {"worldList": [
        {"worldName": "Old", "saveItems": [{"itemPosition": [1, 2, 0], "itemType": "Box"}]},
        {"saveItems": [], "worldName": ""}]}})");
    LoadEditor();
    // The file lists "Old" and then the empty name. The entries reverse that, so Entries()[1]
    // below is the world at index 0 of the file.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"No Name", "Old"}));
    EXPECT_EQ(data->saveWorldList[1]->worldName, "");
    LevelButton* old = Entries()[1];
    // Opened twice in one scene, the world shows each of its items once.
    for (int i = 0; i < 2; ++i) {
        Open(old);
        EXPECT_EQ(Holders(ui->currentWorld.get()).size(), 1u);
        ui->CloseLevelEditor();
        Step(1);
    }
}

TEST_F(EditorWorldListTest, RenameChangesTheOpenWorldsEntryOnly) {
    LoadEditor();
    LevelButton* first = CreateWorld("First");
    LevelButton* second = CreateWorld("Second");
    Open(first);
    ui->OnInputNameFieldValueChange("Renamed");
    ui->ChangeWorldMapName();
    EXPECT_EQ(first->buttonText->text(), "Renamed");
    EXPECT_EQ(second->buttonText->text(), "Second");
    EXPECT_EQ(ui->settingWorldMapName->text(), "Renamed");
    ui->OnInputNameFieldValueChange("");
    ui->ChangeWorldMapName();
    EXPECT_EQ(first->buttonText->text(), "No Name");
    EXPECT_EQ(ui->settingWorldMapName->text(), "No Name");
    EXPECT_EQ(second->buttonText->text(), "Second");
    // Creating a world with an empty name stores "No Name", but a rename to an empty text stores
    // "" and only the label and the settings title show "No Name".
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"", "Second"}));

    // With no world open a rename changes nothing.
    ui->CloseLevelEditor();
    ui->OnInputNameFieldValueChange("Nobody");
    ui->ChangeWorldMapName();
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"", "Second"}));
}

TEST_F(EditorWorldListTest, DeletingAsksFirstThenRemovesTheWorldAndItsObject) {
    LoadEditor();
    LevelButton* keep = CreateWorld("Keep");
    LevelButton* doomed = CreateWorld("Doomed");
    // A Ref tests false once its object is destroyed, which a plain pointer could not show at the
    // end.
    Ref<WorldMap> doomedWorld = doomed->currentWorldMap.get();
    doomed->OnCloseButtonPressed();
    EXPECT_TRUE(ui->removePopUp->activeSelf());
    ui->CancelRemoveButton();
    Step(1);
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_EQ(StoredNames().size(), 2u);

    doomed->OnCloseButtonPressed();
    ui->ConfirmRemoveButton();
    // The checks wait for a frame, since the destruction need not be finished when the button
    // handler returns.
    Step(1);
    EXPECT_EQ(Entries(), std::vector<LevelButton*>{keep});
    EXPECT_FALSE(doomedWorld);
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"Keep"});
}

}  // namespace
