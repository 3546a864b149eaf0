#pragma once

#include <vector>

#include "game/IRatingDialog.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIGraphic.h"

// The dialog that asks for a rating after a won level: five stars first; four or five stars
// then ask whether the player will rate the game on its page.
//
// A rating is a vote whatever its stars: a player who gave four or five stars and declined the
// page has answered, and is not asked again in a later run.
class VoteDialog : public Component, public IRatingDialog {
public:
    static constexpr const char* gpVoteKey = "player-gp-vote";
    static constexpr const char* voteKey = "player-vote";
    static constexpr int storeRatingFrom = 4;

    Ref<GameObject> background;
    // The stars.
    Ref<GameObject> dialogGraphics;
    // The question about the rating page.
    Ref<GameObject> askGraphics;
    std::vector<Ref<UIGraphic>> fadeExceptions;

    template <class V>
    void Fields(V& v) {
        v("background", background);
        v("dialogGraphics", dialogGraphics);
        v("askGraphics", askGraphics);
        v("fadeExceptions", fadeExceptions);
    }

    bool PlayerHasVoted() override;
    void ShowVoteDialog() override;
    // Stores the stars (1 to 5); below four the page is never offered, from four on it is.
    void HandleStarClick(int rating);
    void VoteGPYes();
    void VoteGPNo();
    void CloseAllDialogs();
    void OpenVotePage();
    void CloseVotePage();
    void ShowAskToVoteDialog();

private:
    void Fade(GameObject* root, bool in);
};
