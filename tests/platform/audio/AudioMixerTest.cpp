/*
 * Checks the mixer's arithmetic sample by sample: short clips with known values go in, and the
 * mixed buffer is compared with results worked out by hand. Time passes only through Mix, which
 * moves each unpaused voice on by its pitch for every output sample, so a test can stop one sample
 * before a voice should end and then mix the last one. Play hands out the id that the other calls
 * take, and ids of ended voices must stay harmless.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

namespace {

std::shared_ptr<AudioClip> Constant(double seconds, float value) {
    return std::make_shared<AudioClip>(
        "constant", std::vector<float>(static_cast<std::size_t>(seconds * 44100), value));
}

std::shared_ptr<AudioClip> Samples(std::vector<float> samples) {
    return std::make_shared<AudioClip>("samples", std::move(samples));
}

// Mix adds to the buffer, so it starts at zero and the result holds the mixer's output alone.
std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
    std::vector<float> out(frames, 0.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

// Mixes the way the silent device does: one 60 Hz frame at a time.
void MixSeconds(AudioMixer& mixer, double seconds) {
    // A 60 Hz frame is 44100 / 60 = 735 samples. Adding 0.5 rounds to the nearest frame, so 59.0 /
    // 60.0 gives 59 even if the product lands just below it.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) MixFrames(mixer, 735);
}

TEST(AudioMixer, OneSecondAtHalfPitchEndsAfterTwoSeconds) {
    AudioMixer mixer;
    int voice = mixer.Play(Constant(1.0, 0.5f), 1.0f, 0.5f);
    MixSeconds(mixer, 1.0);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_NEAR(mixer.Time(voice), 0.5, 1e-9);
    // With the 60 frames above this makes 119 of the 120 that the clip lasts at half pitch.
    MixSeconds(mixer, 59.0 / 60.0);
    EXPECT_TRUE(mixer.IsPlaying(voice)) << "ended a frame early";
    MixSeconds(mixer, 1.0 / 60.0);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(AudioMixer, PitchSetsTheLengthToTheSample) {
    struct Case {
        float pitch;
        // The length is 44100 / pitch, for example 44100 / 0.75 = 58800.
        int frames;  // output samples until a 44100-sample clip ends
    };
    for (Case c : {Case{0.5f, 88200}, Case{0.75f, 58800}, Case{1.0f, 44100}, Case{1.25f, 35280},
                   Case{2.0f, 22050}, Case{4.0f, 11025}}) {
        AudioMixer mixer;
        int voice = mixer.Play(Constant(1.0, 0.5f), 1.0f, c.pitch);
        std::vector<float> out = MixFrames(mixer, c.frames - 1);
        EXPECT_TRUE(mixer.IsPlaying(voice)) << c.pitch;
        // The last sample but one is still at full level. At pitch 0.5 the final output reads
        // position 44099.5, already halfway into silence, so it is not checked.
        EXPECT_FLOAT_EQ(out.back(), 0.5f) << c.pitch;
        MixFrames(mixer, 1);
        EXPECT_FALSE(mixer.IsPlaying(voice)) << c.pitch;
    }
}

TEST(AudioMixer, LowPitchInterpolatesBetweenSamples) {
    AudioMixer mixer;
    // Output i reads position i * 0.5. Output 1 lies halfway between 0.2 and 0.4, giving 0.3;
    // output 7 lies at 3.5, halfway between 0.8 and silence, giving 0.4.
    mixer.Play(Samples({0.2f, 0.4f, 0.6f, 0.8f}), 1.0f, 0.5f);
    std::vector<float> out = MixFrames(mixer, 10);
    // A one-shot runs out into silence after its last sample (a loop would read the first).
    const std::vector<float> expected{0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.4f, 0.0f, 0.0f};
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
}

TEST(AudioMixer, HighPitchSkipsSamples) {
    AudioMixer mixer;
    mixer.Play(Samples({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}), 1.0f, 2.0f);
    std::vector<float> out = MixFrames(mixer, 4);
    // Positions 0, 2 and 4 are whole, so the samples come through unchanged and can be compared
    // exactly. Position 6 is past the end.
    EXPECT_EQ(out, (std::vector<float>{0.1f, 0.3f, 0.5f, 0.0f}));
}

TEST(AudioMixer, VolumeScalesTheSamples) {
    struct Case {
        float volume;
        float master;
        float expected;  // from a clip of 0.8
    };
    // Voice and master volume multiply, each first held to 0..1: 2 and 3 act as 1, and -1 acts as
    // 0.
    for (Case c : {Case{1.0f, 1.0f, 0.8f}, Case{0.5f, 1.0f, 0.4f}, Case{0.25f, 1.0f, 0.2f},
                   Case{0.0f, 1.0f, 0.0f}, Case{1.0f, 0.5f, 0.4f}, Case{0.5f, 0.5f, 0.2f},
                   Case{2.0f, 1.0f, 0.8f}, Case{-1.0f, 1.0f, 0.0f}, Case{1.0f, 3.0f, 0.8f}}) {
        AudioMixer mixer;
        mixer.setMasterVolume(c.master);
        mixer.Play(Constant(0.01, 0.8f), c.volume);
        std::vector<float> out = MixFrames(mixer, 3);
        for (float s : out) EXPECT_FLOAT_EQ(s, c.expected) << c.volume << " x " << c.master;
    }
}

TEST(AudioMixer, SetVolumeAndPitchApplyWhilePlaying) {
    AudioMixer mixer;
    int voice = mixer.Play(Constant(1.0, 0.8f));
    // This and the single sample below make 22050, exactly half the clip.
    MixFrames(mixer, 22049);
    mixer.SetVolume(voice, 0.25f);
    // The new volume holds from the very next sample, without a fade: 0.8 * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.2f);
    // Half a second left, now at half speed: it needs another full second.
    mixer.SetPitch(voice, 0.5f);
    MixFrames(mixer, 44100 - 1);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    MixFrames(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(AudioMixer, TwoVoicesAddAndTheSumIsClipped) {
    struct Case {
        float a, b, expected;
    };
    // Sums are cut to -1..1, so 0.8 + 0.7 = 1.5 comes out as 1.
    for (Case c : {Case{0.3f, 0.2f, 0.5f}, Case{0.5f, -0.2f, 0.3f}, Case{0.8f, 0.7f, 1.0f},
                   Case{-0.8f, -0.7f, -1.0f}}) {
        AudioMixer mixer;
        mixer.Play(Constant(0.01, c.a));
        mixer.Play(Constant(0.01, c.b));
        EXPECT_EQ(mixer.voiceCount(), 2);
        for (float s : MixFrames(mixer, 4)) EXPECT_FLOAT_EQ(s, c.expected) << c.a << "+" << c.b;
    }
}

TEST(AudioMixer, MixAddsToWhatIsAlreadyInTheBuffer) {
    AudioMixer mixer;
    mixer.Play(Constant(0.01, 0.5f));
    std::vector<float> out{0.25f, 0.75f, -0.5f};
    mixer.Mix(out.data(), 3);
    // The limit applies to the total with the buffer's old content: 0.75 + 0.5 = 1.25 becomes 1.
    EXPECT_EQ(out, (std::vector<float>{0.75f, 1.0f, 0.0f}));
}

TEST(AudioMixer, LoopWrapsAndReadsAcrossItsSeam) {
    AudioMixer mixer;
    int voice = mixer.Play(Samples({0.1f, 0.2f, 0.3f, 0.4f}), 1.0f, 1.0f, true);
    EXPECT_EQ(MixFrames(mixer, 10),
              (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}));
    EXPECT_TRUE(mixer.IsPlaying(voice));

    mixer.SetPitch(voice, 0.5f);  // now at sample 2
    std::vector<float> out = MixFrames(mixer, 6);
    // Position 3.5 lies across the seam, halfway between the last sample 0.4 and the first 0.1,
    // which gives 0.25.
    const std::vector<float> expected{0.3f, 0.35f, 0.4f, 0.25f, 0.1f, 0.15f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
}

TEST(AudioMixer, LoopThatStopsLoopingEndsAtTheClipEnd) {
    AudioMixer mixer;
    int voice = mixer.Play(Constant(1.0, 0.5f), 1.0f, 1.0f, true);
    // Three passes and 100 samples leave the voice at sample 100, so 44000 remain: 43999 are mixed
    // below, then the last one.
    MixFrames(mixer, 44100 * 3 + 100);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.SetLoop(voice, false);
    MixFrames(mixer, 44100 - 101);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    MixFrames(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(AudioMixer, StopSilencesOnlyThatVoice) {
    AudioMixer mixer;
    int a = mixer.Play(Constant(1.0, 0.5f), 1.0f, 1.0f, true);
    int b = mixer.Play(Constant(1.0, 0.25f));
    EXPECT_NE(a, b);
    mixer.Stop(a);
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(b));
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.25f);
    mixer.Stop(a);  // stale ids are harmless
    mixer.SetVolume(a, 1.0f);
    // A voice that is gone reports -1, which cannot be mistaken for 0, the start of a clip.
    EXPECT_EQ(mixer.Time(a), -1.0);
    mixer.StopAll();
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_EQ(MixFrames(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
}

TEST(AudioMixer, IdsOfEndedVoicesAreNotReused) {
    AudioMixer mixer;
    int first = mixer.Play(Samples({0.5f}));
    MixFrames(mixer, 2);
    int second = mixer.Play(Samples({0.5f}));
    // If ids were reused, a caller still holding the first id would control somebody else's sound.
    EXPECT_NE(first, second);
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
}

TEST(AudioMixer, NothingToPlayGivesNoVoice) {
    AudioMixer mixer;
    LogCapture log;
    // Play returns 0 for "no voice", so a real voice must never get that id.
    EXPECT_EQ(mixer.Play(nullptr), 0);
    EXPECT_TRUE(log.Contains("without a clip"));
    EXPECT_EQ(mixer.Play(Samples({})), 0);
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_FALSE(mixer.IsPlaying(0));
}

TEST(AudioMixer, BadPitchIsReportedAndTheVoiceStillEnds) {
    // Infinity is above 0, yet it must be refused too, as must NaN, which fails every comparison.
    for (float pitch : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity()}) {
        AudioMixer mixer;
        LogCapture log;
        int voice = mixer.Play(Samples({0.5f, 0.5f}), 1.0f, pitch);
        ASSERT_NE(voice, 0);
        ASSERT_EQ(log.lines().size(), 1u) << pitch;
        EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
        EXPECT_TRUE(log.Contains("must be above 0")) << log.lines()[0].text;
        // Two samples at the lowest pitch last 2 / minPitch outputs, the longest this clip can
        // take at any pitch the mixer allows.
        MixFrames(mixer, static_cast<int>(2 / AudioMixer::minPitch));
        EXPECT_FALSE(mixer.IsPlaying(voice)) << pitch;
    }
}

}  // namespace

namespace {

TEST(AudioMixer, EachBusScalesOnlyItsOwnVoices) {
    AudioMixer mixer;
    const int effect = mixer.Play(Constant(1.0, 0.25f));
    const int music = mixer.Play(Constant(1.0, 0.5f), 1.0f, 1.0f, true);
    mixer.SetBus(music, AudioMixer::musicBus);
    mixer.setBusVolume(AudioMixer::musicBus, 0.5f);
    // The music is halved by its bus, 0.5 * 0.5 = 0.25. The effect was never given a bus and stays
    // at 0.25, since new voices start on the effects bus.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.25f + 0.25f);
    mixer.setBusVolume(AudioMixer::effectsBus, 0.0f);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.25f);
    EXPECT_FLOAT_EQ(mixer.Volume(effect), 1.0f) << "the voice's own volume stays";
    mixer.setBusVolume(AudioMixer::musicBus, 7.0f);
    EXPECT_FLOAT_EQ(mixer.busVolume(AudioMixer::musicBus), 1.0f);
    mixer.SetBus(music, 5);  // no such bus: logged, nothing changes
    // The effects bus is at 0, so 0.5 shows that the music is still on its own bus at full volume.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.5f);
}

TEST(AudioMixer, PausedVoicesKeepTheirPlaceAndSoundsStartedDuringThePausePlay) {
    AudioMixer mixer;
    const int held = mixer.Play(Constant(1.0, 0.5f));
    const int music = mixer.Play(Constant(1.0, 0.25f), 1.0f, 1.0f, true);
    mixer.SetBus(music, AudioMixer::musicBus);
    MixSeconds(mixer, 0.25);
    // Pausing holds the voices that are on the bus now; one started on it later plays normally.
    mixer.PauseBus(AudioMixer::effectsBus);
    const int click = mixer.Play(Constant(0.1, 0.125f));
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.125f + 0.25f) << "the new sound and the music";
    EXPECT_FALSE(mixer.IsPaused(music));
    // Longer than the 0.75 s the held voice has left, so it would have ended here had it kept
    // moving.
    MixSeconds(mixer, 3.0);
    EXPECT_TRUE(mixer.IsPaused(held));
    EXPECT_NEAR(mixer.Time(held), 0.25, 1e-9) << "a paused voice does not move on";
    EXPECT_FALSE(mixer.IsPlaying(click));
    mixer.ResumeBus(AudioMixer::effectsBus);
    MixSeconds(mixer, 0.5);
    EXPECT_NEAR(mixer.Time(held), 0.75, 1e-9);
    // 0.25 s before the pause, then 0.5 s and 0.25 s after it, make up the clip's full second.
    MixSeconds(mixer, 0.25);
    EXPECT_FALSE(mixer.IsPlaying(held)) << "and ends where it would have";
}

}  // namespace
