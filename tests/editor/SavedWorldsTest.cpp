/*
 * Checks how saved worlds are read and written, with two degrees of strictness. The editor's own
 * list is read record by record and unreadable parts go back into the file, while an import
 * document is refused as a whole at its first fault. The list tests write worlds.json into the
 * save folder, pass it through a WorldListFile and then parse the raw file again, so they also see
 * records that Load leaves out.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "editor/WorldListFile.h"
#include "editor/WorldTransfer.h"
#include "platform/log/Log.h"
#include "support/EngineTest.h"

namespace {

using nlohmann::json;

json StoredList(const TempFolder& folder) {
    std::ifstream in(folder.path() / "worlds.json");
    return json::parse(in)["values"]["worldList"];
}

TEST(SaveWorldTest, AWorldReadsBackAsWrittenAndPropertiesMayComeInAnyOrder) {
    SaveWorld world;
    world.worldName = "Pits";
    world.saveItems.push_back(
        std::make_shared<SaveItem>(SaveItem{{0.1f, -2.5f, 0}, ItemDataType::ExplosionGasolin}));
    world.saveItems.push_back(
        std::make_shared<SaveItem>(SaveItem{{3, 4, 0}, ItemDataType::CircularSaw}));
    const json written = world.ToJson();
    // The float 0.1f widened to a double is about 0.1000000015, which does not equal the parsed
    // 0.1. The comparison holds only when the float is written with its shortest decimals.
    EXPECT_EQ(written["saveItems"][0]["itemPosition"], json::parse("[0.1, -2.5, 0.0]"))
        << "floats are written as their shortest decimals";
    std::vector<RecordProblem> problems;
    auto back = SaveWorld::FromJson(written, &problems);
    ASSERT_TRUE(back);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(back->ToJson(), written);

    auto reordered = SaveWorld::FromJson(
        json::parse(R"({"saveItems": [{"itemType": "Box", "extra": 1, "itemPosition": [1, 2, 3]}],
                        "unknown": true, "worldName": "R"})"),
        &problems);
    ASSERT_TRUE(reordered);
    EXPECT_EQ(reordered->worldName, "R");
    ASSERT_EQ(reordered->saveItems.size(), 1u);
    EXPECT_EQ(reordered->saveItems[0]->itemPosition, glm::vec3(1, 2, 3));

    SaveWorld empty;
    EXPECT_EQ(empty.ToJson(), json::parse(R"({"worldName": "", "saveItems": []})"));
}

class WorldListFileTest : public EngineTest {};

// A file damaged by hand or by a newer version: every record that can be read is, and every
// one that cannot stays in the file through the next save.
TEST_F(WorldListFileTest, ReadsRecordsOneByOneAndKeepsTheUnreadableOnesInTheFile) {
    // Three records that fail as whole worlds: no object, a name that is no text, and items that
    // are no list. In the file they are worldList[1] to worldList[3], between two readable worlds.
    const json bad = json::parse(R"([
        42,
        {"worldName": 7, "saveItems": []},
        {"worldName": "Items", "saveItems": "none"}])");
    // Four items with a fault each: an unknown type, a text among the coordinates, no type, and no
    // object. They stand ahead of a good Box in "Mixed", so reading has to go on past them.
    const json badItems = json::parse(R"([
        {"itemPosition": [1, 2, 0], "itemType": "Rocket"},
        {"itemPosition": [1, "x", 0], "itemType": "Box"},
        {"itemPosition": [1, 2, 0]},
        "box"])");
    json list = json::array();
    // nlohmann::json turns a braced list of pairs that each begin with a string into an object, so
    // this is one world record. The {5, 6, 0} below begins with a number and becomes an array.
    list.push_back({{"worldName", "First"}, {"saveItems", json::array()}});
    for (const json& record : bad) list.push_back(record);
    json mixed = {{"worldName", "Mixed"}, {"saveItems", badItems}};
    mixed["saveItems"].push_back({{"itemPosition", {5, 6, 0}}, {"itemType", "Box"}});
    list.push_back(mixed);
    saves.Write("worlds.json", json{{"version", 1}, {"values", {{"worldList", list}}}}.dump());

    std::vector<std::string> errors;
    // The listener writes into a local vector, so it is removed right after Load. An ASSERT
    // between the two calls would return early and leave it attached.
    int listener = Log::AddListener([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::error) errors.emplace_back(line);
    });
    WorldListFile file;
    auto worlds = file.Load();
    Log::RemoveListener(listener);

    ASSERT_EQ(worlds.size(), 2u);
    EXPECT_EQ(worlds[0]->worldName, "First");
    EXPECT_EQ(worlds[1]->worldName, "Mixed");
    ASSERT_EQ(worlds[1]->saveItems.size(), 1u);
    EXPECT_EQ(worlds[1]->saveItems[0]->itemPosition, glm::vec3(5, 6, 0));
    // One error for each bad record in file order: 3 worlds + 4 items = 7. So errors[3] is about
    // the first item of "Mixed", and its path counts places in the file (worldList[4]), not in the
    // loaded vector, where "Mixed" is at 1.
    ASSERT_EQ(errors.size(), 7u);
    EXPECT_NE(errors[0].find("worlds.json: worldList[1]: expected an object"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("worldList[2].worldName"), std::string::npos) << errors[1];
    EXPECT_NE(errors[3].find("worldList[4].saveItems[0].itemType: unknown item type \"Rocket\""),
              std::string::npos)
        << errors[3];
    EXPECT_NE(errors[4].find("worldList[4].saveItems[1].itemPosition[1]"), std::string::npos)
        << errors[4];

    // A change saves the readable worlds and hands the others back untouched.
    worlds[0]->worldName = "First, renamed";
    ASSERT_TRUE(file.Save(worlds));
    const json stored = StoredList(saves);
    // Readable records are stored first and the kept ones after them: 2 + 3 = 5 worlds, and 1 + 4
    // = 5 items within "Mixed". Places in the file may change, but no record is lost.
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored[0]["worldName"], "First, renamed");
    EXPECT_EQ(stored[1]["worldName"], "Mixed");
    ASSERT_EQ(stored[1]["saveItems"].size(), 5u);
    EXPECT_EQ(stored[1]["saveItems"][0],
              (json{{"itemPosition", {5.0, 6.0, 0.0}}, {"itemType", "Box"}}));
    for (std::size_t i = 0; i < badItems.size(); ++i)
        EXPECT_EQ(stored[1]["saveItems"][i + 1], badItems[i]);
    for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_EQ(stored[i + 2], bad[i]);
}

TEST_F(WorldListFileTest, AListThatIsNoListIsKeptAsideBeforeANewOneIsSaved) {
    saves.Write("worlds.json", R"({"version": 1, "values": {"worldList": {"oops": 1}}})");
    WorldListFile file;
    EXPECT_TRUE(file.Load().empty());
    ASSERT_TRUE(file.Save({std::make_shared<SaveWorld>(SaveWorld{"New", {}, {}})}));
    std::ifstream in(saves.path() / "worlds.json");
    const json document = json::parse(in);
    // The old value moves to a key of its own, unchanged, so the new list can take over
    // "worldList" without destroying it.
    EXPECT_EQ(document["values"][WorldListFile::unreadableListKey], json::parse(R"({"oops": 1})"));
    EXPECT_EQ(document["values"]["worldList"][0]["worldName"], "New");
}

TEST(WorldTransferTest, AnImportFileIsCheckedWholeAndTheFirstFaultIsNamed) {
    struct Case {
        const char* document;
        const char* error;  // empty: accepted
    };
    // The string needs a name that lives as long as the cases, because they hold only the pointer
    // from its c_str().
    const std::string many = [] {
        json items = json::array();
        // The loop includes i == maxItems, which makes 1001 items, one over the limit of 1000.
        for (std::size_t i = 0; i <= WorldTransfer::maxItems; ++i)
            items.push_back({{"itemPosition", {0, 0, 0}}, {"itemType", "Box"}});
        return json{{"version", 1}, {"world", {{"worldName", "M"}, {"saveItems", items}}}}.dump();
    }();
    // Two of the number cases differ in kind: 1e39 is a fine double but beyond a float's largest
    // value of about 3.4e38, so it is refused as not finite, while 200000 fits a float and is
    // refused for its range.
    const Case cases[] = {
        {R"({"version": 1, "world": {"worldName": "Ok", "saveItems": []}})", ""},
        {R"({"version": 1, "world": {"worldName": "Ok"}})", ""},
        {R"([1])", "(document): expected an object"},
        {R"({"world": {}})", "version: missing"},
        {R"({"version": 2, "world": {}})", "version: expected 1"},
        {R"({"version": 1})", "world: missing"},
        {R"({"version": 1, "world": []})", "world: expected an object"},
        {R"({"version": 1, "world": {"worldName": 3}})", "world.worldName: expected a text"},
        {R"({"version": 1, "world": {"saveItems": [{"itemPosition": [0, 0, 0], "itemType": "Crate"}]}})",
         "world.saveItems[0].itemType: unknown item type \"Crate\""},
        {R"({"version": 1, "world": {"saveItems": [{"itemPosition": [0, 0], "itemType": "Box"}]}})",
         "world.saveItems[0].itemPosition: expected three numbers"},
        {R"({"version": 1, "world": {"saveItems": [{"itemPosition": [0, 1e39, 0], "itemType": "Box"}]}})",
         "world.saveItems[0].itemPosition[1]: expected a finite number"},
        {R"({"version": 1, "world": {"saveItems": [{"itemPosition": [0, 0, 200000], "itemType": "Box"}]}})",
         "world.saveItems[0].itemPosition[2]: out of range"},
        {many.c_str(), "world.saveItems: too many items (1001, at most 1000)"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto world = WorldTransfer::Check(json::parse(c.document), &error);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(world) << c.document << ": " << error;
        } else {
            EXPECT_FALSE(world) << c.document;
            // rfind with position 0 can match only at the start, so this is a prefix test and the
            // message may go on after the expected text.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
}

}  // namespace
