#include <gtest/gtest.h>

#include "app/ComponentTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/scene/LoadContext.h"
#include "support/EngineTest.h"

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

TEST_F(ComponentTypesTest, RegisteringTwiceIsRefusedWithAMessage) {
    LogCapture log;
    RegisterAllComponentTypes();  // a second call is harmless
    EXPECT_TRUE(log.lines().empty());
    ComponentTypeInfo duplicate = *ComponentRegistry::instance().All().front();
    EXPECT_FALSE(ComponentRegistry::instance().Add(duplicate));
    EXPECT_TRUE(log.Contains("registered twice"));
}

}  // namespace
