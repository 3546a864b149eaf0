#pragma once

#include <memory>
#include <vector>

#include <SDL_ttf.h>

#include "Pose.h"
#include "platform/animation/AnimationClip.h"
#include "platform/render/Image.h"

// Contact sheets of the stick figure: one row per clip, the figure drawn at evenly spaced
// times across one pass, built from the skeleton's own proportions. Reads the clips as the
// game loads them, so what the sheet shows is what the animator plays.
class ClipPreview {
public:
    static constexpr int kColumns = 8;

    // `font` may be null: the sheet then has no labels.
    static Image DrawSheet(const std::vector<std::shared_ptr<AnimationClip>>& clips,
                           TTF_Font* font);
    // The clip's pose at `time` (clip seconds); limbs it does not animate stay at rest.
    static Pose Sample(const AnimationClip& clip, float time);
};
