/*
 * Checks how a property value between 0 and 1 is turned into the width of a bar or into text. Bars
 * are built in code with a full width of 300 and five steps, then given two values in a row.
 */
#include <limits>

#include <gtest/gtest.h>

#include "outfit/OutfitBarPropertyDisplayer.h"
#include "outfit/OutfitTextPropertyDisplayer.h"
#include "platform/core/GameObject.h"
#include "support/EngineTest.h"

namespace {

class OutfitPropertyDisplayTest : public EngineTest {
protected:
    OutfitBarPropertyDisplayer* MakeBar(FloatPropertyDrawerMode mode) {
        GameObject* go = GameObject::Create("Bar");
        auto* rect = go->AddComponent<RectTransform>();
        rect->setSizeDelta({300, 30});
        auto* bar = go->AddComponent<OutfitBarPropertyDisplayer>();
        bar->propertyValueRect = rect;
        // With five steps, each step is 0.2 of the full width, or 60 units.
        bar->separationsAmount = 5;
        bar->mode = mode;
        return bar;
    }
};

TEST_F(OutfitPropertyDisplayTest, BarsShowWholeStepsOrTheValueItself) {
    // A NaN compares false with everything, so a clamp made of comparisons can let it through; the
    // bar must come out empty instead.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        FloatPropertyDrawerMode mode;
        float value;
        float shown;  // fraction of the full width
    };
    const Case cases[] = {
        {FloatPropertyDrawerMode::integer, 0.47f, 0.4f},  // 2.35 steps round to 2
        {FloatPropertyDrawerMode::integer, 0.55f, 0.6f},  // 2.75 round to 3
        {FloatPropertyDrawerMode::integer, 0.5f, 0.4f},   // 2.5: halves go to the even step
        {FloatPropertyDrawerMode::integer, 0.7f, 0.8f},   // 3.5 goes up to 4
        {FloatPropertyDrawerMode::integer, 1.6f, 1.0f},   // more than full fills the bar
        {FloatPropertyDrawerMode::integer, -0.3f, 0.0f},
        {FloatPropertyDrawerMode::integer, nan, 0.0f},
        {FloatPropertyDrawerMode::percistent, 0.47f, 0.47f},
        {FloatPropertyDrawerMode::percistent, 1.2f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        OutfitBarPropertyDisplayer* bar = MakeBar(c.mode);
        // Shrinks the bar to 60 first. If the next call took the current width as the full one,
        // 0.47 in whole steps would give 0.4 * 60 = 24 instead of 0.4 * 300 = 120.
        bar->SetPropertyValue(0.2f);
        bar->SetPropertyValue(c.value);  // the full width is the one taken on first use
        auto* rect = bar->propertyValueRect.get();
        EXPECT_NEAR(rect->sizeDelta().x, 300.0f * c.shown, 1e-3);
        EXPECT_FLOAT_EQ(rect->sizeDelta().y, 30.0f);
    }
}

TEST_F(OutfitPropertyDisplayTest, TextShowsTwoDecimals) {
    // Trailing zeros are kept, so the text has two decimals even for round values.
    EXPECT_EQ(OutfitTextPropertyDisplayer::FormatValue(0.5f), "0.50");
    EXPECT_EQ(OutfitTextPropertyDisplayer::FormatValue(1.0f / 3.0f), "0.33");
    EXPECT_EQ(OutfitTextPropertyDisplayer::FormatValue(0.0f), "0.00");
}

}  // namespace
