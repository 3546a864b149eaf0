/*
 * Makes the publisher's component types known under fixed names, together with the methods that
 * can be called by name. The game module's types go in first, through RegisterGameComponents, so a
 * caller needs just this one call. The strings are separate from the C++ names: renaming a class
 * or method does not change them.
 */
#include "publisher/PublisherRegistration.h"

#include "game/GameRegistration.h"
#include "platform/scene/Register.h"
#include "publisher/HouseAdCard.h"
#include "publisher/HouseAdProvider.h"
#include "publisher/RewardedAdButton.h"
#include "publisher/VoteDialog.h"
#include "publisher/ZEBBridge.h"
#include "publisher/ZEB_AD_MAX.h"
#include "publisher/ZEB_FA.h"
#include "publisher/ZEB_SO.h"

void RegisterPublisherComponents() {
    RegisterGameComponents();
    RegisterComponent<ZEBBridge>("ZEBBridge")
        .Method("Share", &ZEBBridge::Share)
        .Method("RateGame", &ZEBBridge::RateGame)
        .Method("OpenStoreLink", &ZEBBridge::OpenStoreLink);
    RegisterComponent<ZEB_AD_MAX>("ZEB_AD_MAX");
    RegisterComponent<ZEB_FA>("ZEB_FA");
    RegisterComponent<ZEB_SO>("ZEB_SO");
    RegisterComponent<HouseAdProvider>("HouseAdProvider");
    // Close is registered by name so that the template's close button can be bound to it.
    RegisterComponent<HouseAdCard>("HouseAdCard").Method("Close", &HouseAdCard::Close);
    RegisterComponent<RewardedAdButton>("RewardedAdButton");
    // HandleStarClick is the one method here with an argument, so whatever is bound to it has to
    // supply the number of stars.
    RegisterComponent<VoteDialog>("VoteDialog")
        .Method("ShowVoteDialog", &VoteDialog::ShowVoteDialog)
        .Method("HandleStarClick", &VoteDialog::HandleStarClick)
        .Method("VoteGPYes", &VoteDialog::VoteGPYes)
        .Method("VoteGPNo", &VoteDialog::VoteGPNo)
        .Method("CloseAllDialogs", &VoteDialog::CloseAllDialogs)
        .Method("OpenVotePage", &VoteDialog::OpenVotePage)
        .Method("CloseVotePage", &VoteDialog::CloseVotePage)
        .Method("ShowAskToVoteDialog", &VoteDialog::ShowAskToVoteDialog);
}
