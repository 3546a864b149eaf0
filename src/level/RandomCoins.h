#pragma once

#include <memory>
#include <vector>

#include "game/IRandomCoinsReward.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PersistentEvent.h"
#include "platform/ui/UIText.h"

// The heads-up display's coin roll: rolls a random reward digit by digit and pays twice the
// number rolled. The coins are paid when the roll starts, so that closing the panel (or
// leaving the scene) during the show loses nothing; the digits only play out the result.
class RandomCoins : public Component, public IRandomCoinsReward {
public:
    std::vector<Ref<UIText>> randomSlots;  // one digit each, most significant first
    Ref<UIText> totalRewardText;
    Color notSetColor;
    Color setColor;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> coinRollSound;
    std::shared_ptr<AudioClip> coinWinSound;
    // The display binds these: its money text after the payment, its fade-out at the end.
    PersistentEvent onMoneyChanged;
    PersistentEvent onRollFinished;

    static constexpr float startDelay = 0.5f;
    static constexpr int rollsPerSlot = 80;
    static constexpr float rollStep = 0.016f;
    static constexpr float showTotalTime = 1.75f;

    template <class V>
    void Fields(V& v) {
        v("randomSlots", randomSlots);
        v("totalRewardText", totalRewardText);
        v("notSetColor", notSetColor);
        v("setColor", setColor);
        v("audioSource", audioSource);
        v("coinRollSound", coinRollSound);
        v("coinWinSound", coinWinSound);
        v("onMoneyChanged", onMoneyChanged);
        v("onRollFinished", onRollFinished);
    }

    // Draws the reward, pays it and starts the roll that shows it.
    void GetCoinsValue() override;

    // One draw per slot: 1..9 for the first, 0..9 for the others.
    static std::vector<int> DrawDigits(int slots);
    // Twice the number the digits make in the places 100, 10, 1; digits past the third add
    // nothing.
    static int RewardOf(const std::vector<int>& digits);

private:
    Routine Roll(std::vector<int> digits, int reward);
    void Play(const std::shared_ptr<AudioClip>& clip);
};
