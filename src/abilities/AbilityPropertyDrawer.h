#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

// The display of one ability's row of levels.
class AbilityPropertyDrawer : public Component {
public:
    // The state of each level, as the ints of SkillIndicatorState.
    virtual void ShowProgress(const std::vector<int>& values) = 0;
    virtual void SetPrice(const std::string& text) = 0;
};
