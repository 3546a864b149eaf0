#pragma once

// The dialog that asks the player to rate the game after a won level.
class IRatingDialog {
public:
    virtual ~IRatingDialog() = default;
    virtual bool PlayerHasVoted() = 0;
    // Sets GameData::_isShowDialogRating, which keeps the dialog to once per run of the game.
    virtual void ShowVoteDialog() = 0;
};
