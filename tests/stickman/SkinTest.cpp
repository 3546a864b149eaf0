/*
 * Tests how skins dress a figure by hanging item objects with their own sprites under the limbs.
 * The fixture builds two limbs and a skin holder that lists them, and helpers build items and
 * collect those now on a limb. Loading a skin removes the previous items and adds the new ones,
 * and each item also decides whether the limb's own sprite stays visible. Removed objects remain
 * children until the frame ends, so some checks step the engine before counting. The last test
 * applies an item directly to an existing object.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StickmanFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "stickman/SkinHolder.h"
#include "stickman/SkinItemInstance.h"

namespace {

// Two limbs, each with its sprite holder as first child and a child limb after it.
class SkinTest : public StickmanTest {
protected:
    void SetUp() override {
        StickmanTest::SetUp();
        holder = GameObject::Create("Figure")->AddComponent<SkinHolder>();
        for (const char* name : {"head", "rarm1"}) {
            GameObject* limbObject = GameObject::Create(name);
            GameObject* sprite = GameObject::Create("sprite");
            // The sprite must be attached before the child limb, because SpriteHolder looks it up
            // as child 0.
            sprite->transform()->SetParent(limbObject->transform(), false);
            sprite->AddComponent<SpriteRenderer>();
            GameObject::Create("child limb")
                ->transform()
                ->SetParent(limbObject->transform(), false);
            auto* limb = limbObject->AddComponent<StickmanSkeletonLimb>();
            limb->limbName = name;
            limb->limb = limbObject->transform();
            // The order gives the indices used below: 0 is the head and 1 is rarm1.
            holder->skinLimbs.push_back({limb});
        }
    }
    Transform* SpriteHolder(int i) {
        return holder->skinLimbs[i].skeletonLimb->GetLimbTransform()->GetChild(0);
    }
    // Skips objects already marked for destruction, so a skin loaded in the same frame is not
    // counted together with the one it replaced.
    std::vector<GameObject*> Items(int i) {
        std::vector<GameObject*> items;
        for (Transform* t : SpriteHolder(i)->children())
            if (!t->gameObject()->destroyPending()) items.push_back(t->gameObject());
        return items;
    }
    // Limb, parent visibility and order vary between tests; the fixed placement, sprite and colour
    // give the checks known values to compare with.
    static SkinItem Item(const char* limb, bool showParent, int order) {
        SkinItem item;
        item.parentLimbName = limb;
        item.showParentGraphics = showParent;
        item.localPosition = {0.1f, 0.2f, 0};
        item.localRotation = Mathf::EulerZ(30);
        item.localScale = {2, 2, 1};
        item.sprite = Sprites::Get("star");
        item.color = Color::FromHex(0xF2C14E);
        item.sortingOrder = order;
        return item;
    }
    SkinHolder* holder = nullptr;
};

TEST_F(SkinTest, LoadingDressesTheLimbsAndTheLastItemOnALimbDecidesItsOwnSprites) {
    EXPECT_EQ(holder->GetSkeletonLimbs().size(), 2u);
    // The two head items disagree about the limb's own sprite, false then true, so the result
    // shows which of them decides. The single arm item hides it.
    SkinOutfit cap{"cap",
                   {Item("head", false, 50), Item("head", true, 51), Item("rarm1", false, 70)}};
    holder->LoadSkin(cap);
    std::vector<GameObject*> onHead = Items(0);
    ASSERT_EQ(onHead.size(), 2u);
    GameObject* first = onHead[0];
    EXPECT_EQ(first->name(), "SkinItem");
    EXPECT_EQ(first->tag(), "SkinItem");
    EXPECT_EQ(first->transform()->localPosition(), glm::vec3(0.1f, 0.2f, 0));
    EXPECT_NEAR(first->transform()->localEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(first->transform()->localScale(), glm::vec3(2, 2, 1));
    SpriteRenderer* drawn = first->GetComponent<SpriteRenderer>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->sprite(), Sprites::Get("star"));
    EXPECT_EQ(drawn->color(), Color::FromHex(0xF2C14E));
    EXPECT_EQ(drawn->sortingOrder(), 50);
    EXPECT_TRUE(SpriteHolder(0)->gameObject()->GetComponent<SpriteRenderer>()->enabled())
        << "hidden by the first item, shown again by the second";
    EXPECT_FALSE(SpriteHolder(1)->gameObject()->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(Items(1).size(), 1u);
}

TEST_F(SkinTest, ASkinReplacesThePreviousOneAndAnEmptySkinOnlyClears) {
    // The two skins load without a frame between them, so the old items are still attached when
    // the next lines look.
    holder->LoadSkin(SkinOutfit{"a", {Item("head", true, 1), Item("rarm1", true, 2)}});
    holder->LoadSkin(SkinOutfit{"b", {Item("rarm1", true, 3)}});
    EXPECT_TRUE(Items(0).empty());
    ASSERT_EQ(Items(1).size(), 1u);
    EXPECT_EQ(Items(1)[0]->GetComponent<SpriteRenderer>()->sortingOrder(), 3);
    Step();
    // Counts children directly, without the filter in Items, to prove that the old object is gone
    // and not merely marked.
    EXPECT_EQ(SpriteHolder(1)->childCount(), 1) << "removed at the end of the frame while playing";

    holder->LoadSkin(SkinOutfit{"none", {}});
    Step();
    EXPECT_EQ(SpriteHolder(0)->childCount(), 0);
    EXPECT_EQ(SpriteHolder(1)->childCount(), 0);
    // The two that remain are the sprite holder and the child limb.
    EXPECT_EQ(holder->skinLimbs[0].skeletonLimb->GetLimbTransform()->childCount(), 2)
        << "only items under the sprite holders go; the limbs' other children stay";
}

TEST_F(SkinTest, AnItemInstanceDressesAnObjectThatExists) {
    GameObject* hat = GameObject::Create("Hat");
    hat->AddComponent<SpriteRenderer>();
    // The instance starts with an empty item; ApplySkin stores the one it is given, which the last
    // check reads back.
    SkinItemInstance instance{hat, {}, hat->transform(), SpriteHolder(0)};
    instance.ApplySkin(Item("head", false, 9));
    EXPECT_EQ(hat->transform()->parent(), SpriteHolder(0));
    EXPECT_EQ(hat->transform()->localScale(), glm::vec3(2, 2, 1));
    EXPECT_EQ(hat->GetComponent<SpriteRenderer>()->sortingOrder(), 9);
    // The item was made with showParentGraphics false, so the limb's own sprite is hidden while
    // the hat's renderer is reused.
    EXPECT_FALSE(SpriteHolder(0)->gameObject()->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(instance.skinItem.sortingOrder, 9);
}

}  // namespace
