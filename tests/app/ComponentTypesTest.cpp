#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ComponentTypes.h"
#include "effects/EffectsRegistration.h"
#include "game/GameRegistration.h"
#include "level/LevelRegistration.h"
#include "platform/PlatformRegistration.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/scene/LoadContext.h"
#include "player/PlayerRegistration.h"
#include "publisher/PublisherRegistration.h"
#include "stickman/StickmanRegistration.h"
#include "support/EngineTest.h"
#include "ui/HudRegistration.h"
#include "ui/MenuRegistration.h"

namespace {

class ComponentTypesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAllComponentTypes();
    }
};

// Every registered type: defaults written, read into a fresh component and written again give
// the same data; a misspelt key is refused with a message naming it.
TEST_F(ComponentTypesTest, EveryTypeRoundTripsItsFieldsAndRefusesUnknownKeys) {
    auto types = ComponentRegistry::instance().All();
    ASSERT_FALSE(types.empty());
    for (const ComponentTypeInfo* type : types) {
        SCOPED_TRACE(type->name);
        if (!type->create) continue;
        GameObject* holder = GameObject::Create("holder");
        holder->SetActive(false);  // data only: no hooks
        Component* original = holder->AddComponent(type->create());
        nlohmann::json written = nlohmann::json::object();
        type->writeFields(*original, written);
        Component* copy = holder->AddComponent(type->create());
        LoadContext ctx("round-trip");
        ctx.roots().push_back(holder);
        EXPECT_NO_THROW({
            type->readFields(*copy, written, ctx);
            ctx.ResolveDeferred();
        });
        nlohmann::json again = nlohmann::json::object();
        type->writeFields(*copy, again);
        EXPECT_EQ(written, again);

        nlohmann::json misspelt = written;
        misspelt["noSuchField__"] = 1;
        try {
            type->readFields(*copy, misspelt, ctx);
            ADD_FAILURE() << "an unknown key was accepted";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find("noSuchField__"), std::string::npos);
        }
        DestroyImmediate(holder);
    }
}

// What a registration leaves behind, to compare before and after registering again.
std::map<std::string, std::pair<std::type_index, std::set<std::string>>> Snapshot() {
    std::map<std::string, std::pair<std::type_index, std::set<std::string>>> all;
    for (const ComponentTypeInfo* type : ComponentRegistry::instance().All()) {
        std::set<std::string> methods;
        for (const auto& [name, method] : type->methods) methods.insert(name);
        all.emplace(type->name, std::make_pair(type->type, std::move(methods)));
    }
    return all;
}

// Every module's registration runs the ones below it again; none of that may log, add or
// lose a type or a method.
TEST_F(ComponentTypesTest, RegisteringEveryModuleAgainIsHarmless) {
    const auto before = Snapshot();
    const std::size_t count = ComponentRegistry::instance().All().size();
    LogCapture log;
    for (void (*again)() :
         {&RegisterPlatformComponents, &RegisterGameComponents, &RegisterEffectsComponents,
          &RegisterStickmanComponents, &RegisterPlayerComponents, &RegisterLevelComponents,
          &RegisterPublisherComponents, &RegisterHudComponents, &RegisterMenuComponents,
          &RegisterAllComponentTypes})
        again();
    for (const LogLine& line : log.lines()) ADD_FAILURE() << line.text;
    EXPECT_EQ(ComponentRegistry::instance().All().size(), count);
    EXPECT_EQ(Snapshot(), before);
}

// Collects the component types a scene or prefab file names: in "components" lists and as
// the keys ("path:Type" or "Type") of an instance's "set" overrides.
void CollectTypes(const nlohmann::json& data, std::set<std::string>& types) {
    if (data.is_object()) {
        if (auto it = data.find("components"); it != data.end() && it->is_array())
            for (const nlohmann::json& component : *it)
                if (component.is_object() && component.contains("type"))
                    types.insert(component["type"].get<std::string>());
        if (auto it = data.find("set"); it != data.end() && it->is_object())
            for (const auto& [key, fields] : it->items())
                types.insert(
                    key.substr(key.find(':') == std::string::npos ? 0 : key.find(':') + 1));
    }
    if (data.is_structured())
        for (const nlohmann::json& child : data) CollectTypes(child, types);
}

TEST_F(ComponentTypesTest, EveryTypeTheScenesAndPrefabsNameIsRegistered) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> firstFile;  // type -> the first file naming it
    int files = 0;
    for (const char* folder : {"scenes", "resources"})
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(STICKFALL_TEST_ASSETS) / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            nlohmann::json data = nlohmann::json::parse(in);
            std::set<std::string> types;
            CollectTypes(data, types);
            for (const std::string& type : types) firstFile.emplace(type, entry.path().string());
            ++files;
        }
    ASSERT_GT(files, 0);
    ASSERT_TRUE(firstFile.count("ParkourGC")) << "the level scenes were not read";
    for (const auto& [type, file] : firstFile)
        EXPECT_NE(ComponentRegistry::instance().Find(type), nullptr) << type << " in " << file;
}

}  // namespace
