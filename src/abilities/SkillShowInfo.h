#pragma once

#include <vector>

#include "abilities/SkillIndicatorState.h"

// What a skill row shows: the state of each level.
struct SkillShowInfo {
    std::vector<SkillIndicatorState> skills;
};
