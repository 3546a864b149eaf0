/*
 * Registers two empty component classes in the shared ComponentRegistry and checks what a second,
 * overlapping Add does. Both tests go through RegisterProbeA first, so they pass in either order
 * even though the registry keeps its entries from one test to the next. They then compare the
 * entry count and the stored pointers before and after a further Add, with a LogCapture showing
 * whether anything was reported.
 */
#include <string>
#include <typeindex>

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/log/Log.h"

namespace {

class ProbeA : public Component {};
class ProbeB : public Component {};

ComponentTypeInfo Entry(const std::string& name, std::type_index type) {
    ComponentTypeInfo info;
    info.name = name;
    info.type = type;
    return info;
}

// The first entry of a type, with one method; registering it is harmless when it is there.
ComponentTypeInfo* RegisterProbeA() {
    ComponentTypeInfo info = Entry("RegistryProbeA", typeid(ProbeA));
    info.methods["Ping"] = [](Component&, const nlohmann::json&) {};
    EXPECT_TRUE(ComponentRegistry::instance().Add(std::move(info)));
    // Looks the entry up again because the local one was moved away; the tests compare this stored
    // pointer.
    return ComponentRegistry::instance().Find("RegistryProbeA");
}

TEST(ComponentRegistryTest, TheSameTypeUnderTheSameNameAgainIsAcceptedAndKeepsTheFirstEntry) {
    ComponentTypeInfo* first = RegisterProbeA();
    ASSERT_NE(first, nullptr);
    // Compared with itself later, since other registrations in the test program may also be
    // counted.
    const std::size_t count = ComponentRegistry::instance().All().size();
    LogCapture log;
    EXPECT_TRUE(ComponentRegistry::instance().Add(Entry("RegistryProbeA", typeid(ProbeA))));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(ComponentRegistry::instance().All().size(), count);
    EXPECT_EQ(ComponentRegistry::instance().Find("RegistryProbeA"), first);
    EXPECT_EQ(ComponentRegistry::instance().Find(std::type_index(typeid(ProbeA))), first);
    // The second entry had no methods, so finding Ping shows that the first entry was not
    // overwritten.
    EXPECT_NE(first->FindMethod("Ping"), nullptr);
}

TEST(ComponentRegistryTest, ANameOrATypeTakenByAnotherIsRefusedWithAMessage) {
    ComponentTypeInfo* first = RegisterProbeA();
    struct Case {
        const char* name;
        std::type_index type;
        const char* message;
    };
    // One case reuses the name with a new type, the other reuses the type with a new name.
    const Case cases[] = {
        {"RegistryProbeA", typeid(ProbeB), "\"RegistryProbeA\" is registered twice"},
        {"RegistryProbeB", typeid(ProbeA),
         "\"RegistryProbeB\" is already registered as \"RegistryProbeA\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t count = ComponentRegistry::instance().All().size();
        LogCapture log;
        EXPECT_FALSE(ComponentRegistry::instance().Add(Entry(c.name, c.type)));
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_EQ(ComponentRegistry::instance().All().size(), count);
        EXPECT_EQ(ComponentRegistry::instance().Find("RegistryProbeA"), first);
        // A refused entry must leave neither of its keys behind: not the name from the second
        // case, nor the type from the first.
        EXPECT_EQ(ComponentRegistry::instance().Find("RegistryProbeB"), nullptr);
        EXPECT_EQ(ComponentRegistry::instance().Find(std::type_index(typeid(ProbeB))), nullptr);
    }
}

}  // namespace
