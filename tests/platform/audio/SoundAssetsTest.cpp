#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"

namespace {

const std::filesystem::path soundsFolder =
    std::filesystem::path(STICKFALL_TEST_ASSETS) / "resources" / "Sounds";

std::shared_ptr<AudioClip> LoadSound(const std::string& name) {
    return AudioClip::Load(soundsFolder / (name + ".wav"));
}

float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

struct Effect {
    const char* name;
    double shortest;
    double longest;  // seconds
};

// The sounds the game plays by name, with the length each should have to fit its moment.
const Effect effects[] = {
    {"swoosh", 0.15, 0.6},      {"gun-shot", 0.15, 0.6},     {"rifle-shot-2", 0.3, 1.2},
    {"explosion", 1.0, 3.0},    {"bone-crack", 0.05, 0.4},   {"death-splat", 0.3, 1.0},
    {"SlowmotionIn", 0.5, 1.5}, {"SlowmotionOut", 0.5, 1.5}, {"scream_0", 0.4, 1.5},
    {"scream_2", 0.4, 1.5},     {"scream_3", 0.4, 1.5},      {"impact_1", 0.08, 0.6},
    {"impact_3", 0.08, 0.6},    {"impact_4", 0.08, 0.6},     {"impact_5", 0.08, 0.6},
    {"coin-roll", 0.02, 0.08},  {"coin-win", 0.2, 0.7},
};

TEST(SoundAssets, EveryEffectLoadsAndIsShortLoudAndUnclipped) {
    for (const Effect& e : effects) {
        auto clip = LoadSound(e.name);
        ASSERT_NE(clip, nullptr) << e.name;
        EXPECT_EQ(clip->name(), e.name);
        EXPECT_GE(clip->length(), e.shortest) << e.name;
        EXPECT_LE(clip->length(), e.longest) << e.name;
        float peak = Peak(*clip);
        EXPECT_GT(peak, 0.5f) << e.name << " is too quiet";
        EXPECT_LT(peak, 0.99f) << e.name << " touches full scale";
        // Ends in silence, so a one-shot stopping never clicks.
        EXPECT_LT(std::fabs(clip->samples().back()), 0.01f) << e.name;
    }
}

TEST(SoundAssets, ImpactsRingLongerWithWeight) {
    // Ordered by weight; a heavier body rings longer.
    double previous = 0.0;
    for (const char* name : {"impact_1", "impact_3", "impact_4", "impact_5"}) {
        auto clip = LoadSound(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), previous) << name;
        previous = clip->length();
    }
}

TEST(SoundAssets, MusicIsACalmSeamlessLoop) {
    auto clip = LoadSound("background-music");
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->length(), 8.0);
    EXPECT_LE(clip->length(), 16.0);
    const std::vector<float>& s = clip->samples();
    EXPECT_LT(Peak(*clip), 0.99f);

    // No silence gap and no drop-out anywhere: every tenth of a second carries sound.
    const std::size_t window = AudioClip::sampleRate / 10;
    for (std::size_t at = 0; at + window <= s.size(); at += window) {
        double energy = 0.0;
        for (std::size_t i = at; i < at + window; ++i) energy += s[i] * s[i];
        EXPECT_GT(std::sqrt(energy / window), 0.02) << "quiet at " << at / 44100.0 << " s";
    }

    // Across the seam the wave moves no more than it does between neighbouring samples near
    // it; a click would be a jump many times larger.
    const std::size_t n = s.size();
    float nearby = 0.0f;
    for (std::size_t i = 1; i < 64; ++i) {
        nearby = std::max(nearby, std::fabs(s[i] - s[i - 1]));
        nearby = std::max(nearby, std::fabs(s[n - i] - s[n - i - 1]));
    }
    EXPECT_LE(std::fabs(s.front() - s.back()), 3.0f * nearby + 1e-4f)
        << "first " << s.front() << " last " << s.back();
}

}  // namespace
