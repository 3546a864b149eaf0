/*
 * Decides the reward first and shows it afterwards: GetCoinsValue draws the digits, adds the money
 * and starts Roll, a coroutine that settles the slots from left to right. The random numbers shown
 * on the way have no effect on the result.
 */
#include "level/RandomCoins.h"

#include <string>

#include "game/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/ui/UIText.h"

std::vector<int> RandomCoins::DrawDigits(int slots) {
    std::vector<int> digits;
    // The upper bound is exclusive. Starting the first digit at 1 keeps a leading zero out.
    for (int i = 0; i < slots; ++i) digits.push_back(Random::Range(i == 0 ? 1 : 0, 10));
    return digits;
}

int RandomCoins::RewardOf(const std::vector<int>& digits) {
    int value = 0;
    int place = 100;
    // Digits 4, 0, 7 make 400 + 0 + 7 = 407, which pays 814. After the third digit, place is 0.
    for (int d : digits) {
        value += d * place;
        place /= 10;
    }
    return 2 * value;
}

void RandomCoins::GetCoinsValue() {
    std::vector<int> digits = DrawDigits(static_cast<int>(randomSlots.size()));
    const int reward = RewardOf(digits);
    if (GameData* data = GameData::instance()) data->setMoney(data->money() + reward);
    Log::Info("Random coins reward: " + std::to_string(reward));
    StartRoutine(Roll(std::move(digits), reward));
}

Routine RandomCoins::Roll(std::vector<int> digits, int reward) {
    if (totalRewardText) totalRewardText->setText("");
    for (const Ref<UIText>& slot : randomSlots)
        if (slot) slot->setColor(notSetColor);
    co_await WaitSeconds(startDelay);

    const std::size_t slots = randomSlots.size();
    for (std::size_t i = 0; i < slots; ++i) {
        // 80 rolls of 0.016 s take at least 1.28 s per slot.
        for (int roll = 0; roll < rollsPerSlot; ++roll) {
            co_await WaitSeconds(rollStep);
            // Slots before i already show their final digit; those from i on keep changing.
            for (std::size_t j = i; j < slots; ++j)
                if (randomSlots[j]) randomSlots[j]->setText(std::to_string(Random::Range(0, 10)));
            if (roll % 3 == 0) Play(coinRollSound);
        }
        if (randomSlots[i]) {
            randomSlots[i]->setText(std::to_string(digits[i]));
            randomSlots[i]->setColor(setColor);
        }
        Play(coinWinSound);
    }

    if (totalRewardText) totalRewardText->setText("+" + std::to_string(reward));
    // The counter moves with the total, not before the roll gives the surprise away.
    onMoneyChanged.Invoke();
    co_await WaitSeconds(showTotalTime);
    onRollFinished.Invoke();
    co_await NextFrame();
}

void RandomCoins::Play(const std::shared_ptr<AudioClip>& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}
