#pragma once

#include <string>

#include "game/GameType.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIText.h"

// The bar at the top of the heads-up display: the level's objective line, and a short
// animation of the lives counter after a restart.
class GameInfoBar : public Component {
public:
    static constexpr const char* parkourLifesReductionState = "lifesReductionParkour";
    static constexpr const char* killerLifesReductionState = "lifesReductionKiller";

    Ref<Animator> animator;
    Ref<UIText> levelInfoText;

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("levelInfoText", levelInfoText);
    }

    void SetLevelInfo(const std::string& levelInfo);
    // Plays the lives-reduction state of the mode LifesReductionType() names.
    void PlayLifesReductionAnimation();

protected:
    // The mode whose lives animation plays. The level scenes keep their counter still
    // (none); the level editor's bar answers with the mode of the world under test.
    virtual GameType LifesReductionType() const { return GameType::none; }
};
