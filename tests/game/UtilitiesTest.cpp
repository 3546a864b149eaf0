/*
 * Covers small game helpers: a handler that turns the Escape key into a close call, a search up
 * the parents and a clean-up of children, a component that holds an interface, and file paths.
 * Closable serves throughout as the handler to close, the mark to search for and the interface to
 * hold.
 */
#include <gtest/gtest.h>

#include "game/FUtils.h"
#include "game/InterfaceEntity.h"
#include "game/KeyEventHandler.h"
#include "game/KorvaleExtensions.h"
#include "platform/input/Input.h"
#include "support/EngineTest.h"

namespace {

// CloseEvent counts and does nothing else, so a handler called twice would show as 2 instead of
// passing unnoticed.
class Closable : public Component, public ICloseEventHandler {
public:
    int closed = 0;
    void CloseEvent() override { ++closed; }
};

class UtilitiesTest : public EngineTest {
protected:
    // Only queues the events, so the caller has to step frames before they take effect. The
    // release goes in with the press so that the key is not still held when a test presses it
    // again.
    static void PressEscape() {
        InputEvent down{};
        down.kind = InputEvent::Kind::key_down;
        down.key = KeyCode::Escape;
        Input::Queue(down);
        InputEvent up{};
        up.kind = InputEvent::Kind::key_up;
        up.key = KeyCode::Escape;
        Input::Queue(up);
    }
};

TEST_F(UtilitiesTest, BackKeyClosesTheRememberedHandlerOnce) {
    KeyEventHandler* keys = KeyEventHandler::instance();
    EXPECT_EQ(keys->gameObject()->name(), "KeyEventsHandler");
    EXPECT_EQ(KeyEventHandler::instance(), keys);
    auto* first = GameObject::Create("A")->AddComponent<Closable>();
    auto* second = GameObject::Create("B")->AddComponent<Closable>();
    keys->SetCloseEventHandler(first);
    keys->SetCloseEventHandler(second);
    PressEscape();
    Step(2);
    EXPECT_EQ(first->closed, 0) << "a new handler replaces the old";
    EXPECT_EQ(second->closed, 1);
    PressEscape();
    Step(2);
    EXPECT_EQ(second->closed, 1) << "the handler is forgotten after one close";
}

TEST_F(UtilitiesTest, ParentSearchSkipsRootsAndHonoursIncludeSource) {
    GameObject* root = GameObject::Create("root");
    auto* rootMark = root->AddComponent<Closable>();
    GameObject* mid = GameObject::Create("mid");
    mid->transform()->SetParent(root->transform());
    auto* midMark = mid->AddComponent<Closable>();
    GameObject* leaf = GameObject::Create("leaf");
    leaf->transform()->SetParent(mid->transform());
    struct Case {
        Transform* from;
        bool includeSource;
        Closable* expected;
    };
    // From leaf, the search meets midMark either way, since leaf carries no Closable of its own.
    // From mid without itself it goes on to rootMark, so a root can be the result of a search.
    // Only a search that starts at a root comes back empty, even though this root carries a mark.
    const Case cases[] = {
        {root->transform(), true, nullptr},  // a root yields none even including itself
        {root->transform(), false, nullptr}, {mid->transform(), true, midMark},
        {mid->transform(), false, rootMark}, {leaf->transform(), false, midMark},
        {leaf->transform(), true, midMark},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            KorvaleExtensions::GetComponentInParentRecursively<Closable>(c.from, c.includeSource),
            c.expected)
            << c.from->gameObject()->name() << " includeSource=" << c.includeSource;
}

TEST_F(UtilitiesTest, DestroyAllChildrenAtTheEndOfTheFrame) {
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < 3; ++i) GameObject::Create("c")->transform()->SetParent(root->transform());
    KorvaleExtensions::DestroyAllChildren(root->transform());
    // The children are still attached right after the call, so code that runs later in the same
    // frame must expect to see them.
    EXPECT_EQ(root->transform()->childCount(), 3);
    Step(1);
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_TRUE(Ref<GameObject>(root));
}

TEST_F(UtilitiesTest, InterfaceEntityAndPaths) {
    auto* entity = GameObject::Create("E")->AddComponent<InterfaceEntity<ICloseEventHandler>>();
    auto* closable = GameObject::Create("C")->AddComponent<Closable>();
    entity->interfaceComponent = closable;
    // Closable has two bases, and its interface part may lie at another address than the
    // component. The comparison converts closable to the interface type first, so the two match.
    EXPECT_EQ(entity->GetInterface(), closable);
    // The path ends in a slash, so a file name can be appended directly.
    EXPECT_EQ(FUtils::DATA_PATH(), saves.path().string() + "/");
    EXPECT_FALSE(FUtils::FileExists((saves.path() / "nothing").string()));
    EXPECT_TRUE(FUtils::FileExists(saves.Write("there.txt", "x").string()));
}

}  // namespace
