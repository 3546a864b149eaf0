/*
 * Runs the rating questions as fades of two panels over one background and keeps the answers in
 * PlayerPrefs. A star click saves the rating, then either ends the dialog or moves on to the page
 * question with the background left up. Accepting is saved before the page opens; declining writes
 * nothing, because the saved stars already count as a vote.
 */
#include "publisher/VoteDialog.h"

#include "game/FadeSettings.h"
#include "game/GameData.h"
#include "game/UIFader.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "publisher/ZEBBridge.h"

bool VoteDialog::PlayerHasVoted() {
    const int stars = PlayerPrefs::GetInt(voteKey, 0);
    // Anything but 0 under the page key is an answer: 1 from accepting, or the -1 stored with a
    // low rating. Stars outside 1 to 5 do not count.
    return PlayerPrefs::GetInt(gpVoteKey, 0) != 0 || (stars >= 1 && stars <= 5);
}

void VoteDialog::Fade(GameObject* root, bool in) {
    if (!root) return;
    FadeSettings settings;
    settings.fadeGroupRoot = root;
    settings.startAlpha = in ? 0.0f : 1.0f;
    settings.endAlpha = in ? 1.0f : 0.0f;
    settings.fadeTime = in ? UIFader::standartFadeInTime : UIFader::standartFadeOutTime;
    settings.fadeExceptions = fadeExceptions;
    settings.activateRoot = in;
    UIFader::instance()->Fade(std::move(settings));
}

void VoteDialog::ShowVoteDialog() {
    GameData::instance()->_isShowDialogRating = true;
    Fade(background.get(), true);
    Fade(dialogGraphics.get(), true);
}

void VoteDialog::HandleStarClick(int rating) {
    if (rating < 1 || rating > 5) {
        Log::Warning("VoteDialog: a rating of " + std::to_string(rating) + " stars is not 1 to 5");
        return;
    }
    PlayerPrefs::SetInt(voteKey, rating);
    if (rating < storeRatingFrom) PlayerPrefs::SetInt(gpVoteKey, -1);
    PlayerPrefs::Save();
    Fade(dialogGraphics.get(), false);
    if (rating >= storeRatingFrom)
        ShowAskToVoteDialog();
    else
        Fade(background.get(), false);
}

void VoteDialog::ShowAskToVoteDialog() {
    Fade(askGraphics.get(), true);
}

void VoteDialog::VoteGPYes() {
    PlayerPrefs::SetInt(gpVoteKey, 1);
    PlayerPrefs::Save();
    OpenVotePage();
}

void VoteDialog::OpenVotePage() {
    Fade(askGraphics.get(), false);
    Fade(background.get(), false);
    ZEBBridge::instance()->RateGame();
}

void VoteDialog::CloseVotePage() {
    Fade(askGraphics.get(), false);
}

void VoteDialog::VoteGPNo() {
    CloseAllDialogs();
}

void VoteDialog::CloseAllDialogs() {
    // A fade-out starts at alpha 1, so it is started only for a panel that is active.
    for (GameObject* root : {dialogGraphics.get(), askGraphics.get()})
        if (root && root->activeSelf()) Fade(root, false);
    Fade(background.get(), false);
}
