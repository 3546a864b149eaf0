/*
 * Polls the bridge every frame, but touches the button and label only on a change.
 */
#include "publisher/RewardedAdButton.h"

#include "publisher/ZEBBridge.h"

void RewardedAdButton::Start() {
    if (label && readyText.empty()) readyText = label->text();
    Apply(ZEBBridge::instance()->IsRewardedReady());
}

void RewardedAdButton::Update() {
    Apply(ZEBBridge::instance()->IsRewardedReady());
}

void RewardedAdButton::Apply(bool ready) {
    // ready_ starts true, so applied_ is what lets the first call through when an advertisement is
    // ready from the start.
    if (applied_ && ready == ready_) return;
    applied_ = true;
    ready_ = ready;
    if (button) button->setInteractable(ready);
    if (label) label->setText(ready ? readyText : waitingText);
}
