/*
 * Checks the audio device in its two modes. A silent device moves its voices only when Advance is
 * called, so those tests step time by hand and compare it with the clip length. A real device
 * moves on by SDL's callback, and Advance must leave it alone. The driver tests choose SDL's
 * driver through an environment variable, which has to be set before OpenReal runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/log/Log.h"

namespace {

std::shared_ptr<AudioClip> Constant(double seconds, float value) {
    return std::make_shared<AudioClip>(
        "constant", std::vector<float>(static_cast<std::size_t>(seconds * 44100), value));
}

// Chooses SDL's audio driver for the lifetime of the object.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // The old value is copied at once, because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // An empty old_ stands for no earlier value, so the variable is removed again.
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

TEST(AudioDevice, SilentDeviceKeepsTimeWithTheFrames) {
    AudioDevice device;
    EXPECT_FALSE(device.isReal());
    // One second at half pitch lasts two, or 120 frames of 1/60 s: still playing after 119, ended
    // by the next.
    int voice = device.Play(Constant(1.0, 0.5f), 1.0f, 0.5f);
    for (int frame = 0; frame < 119; ++frame) device.Advance(1.0 / 60.0);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Advance(1.0 / 60.0);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST(AudioDevice, FractionsOfASampleAddUp) {
    AudioDevice device;
    int voice = device.Play(Constant(2.0, 0.5f), 1.0f, 1.0f);
    // 44.1 samples a step: dropping the fraction would lose a tenth of a second.
    for (int i = 0; i < 1000; ++i) device.Advance(0.001);
    // The tolerance is one and a half samples. Cutting 44.1 down to 44 on each step would end 100
    // samples short and fail.
    EXPECT_NEAR(device.Time(voice), 1.0, 1.5 / 44100.0);
}

TEST(AudioDevice, AdvanceIgnoresTimeThatIsNotForward) {
    AudioDevice device;
    int voice = device.Play(Constant(1.0, 0.5f));
    // NaN compares false with everything, so a plain "seconds <= 0" check would let it through.
    for (double seconds : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()})
        device.Advance(seconds);
    EXPECT_EQ(device.Time(voice), 0.0);
    device.Advance(0.5);
    EXPECT_NEAR(device.Time(voice), 0.5, 1e-9);
}

TEST(AudioDevice, ForwardsVoiceControlToItsMixer) {
    AudioDevice device;
    int voice = device.Play(Constant(1.0, 0.5f), 1.0f, 1.0f, true);
    // Three whole passes bring the loop back to its start, so at double pitch the full clip then
    // needs 0.5 s.
    device.Advance(3.0);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.SetLoop(voice, false);
    device.SetPitch(voice, 2.0f);
    device.Advance(0.5);
    EXPECT_FALSE(device.IsPlaying(voice));
    int other = device.Play(Constant(1.0, 0.5f));
    device.setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(device.masterVolume(), 0.5f);
    EXPECT_EQ(device.voiceCount(), 1);
    device.Stop(other);
    EXPECT_EQ(device.voiceCount(), 0);
}

TEST(AudioDevice, FallsBackToSilentWhenNoDeviceOpens) {
    // Declared before the device, so the variable is restored only after the device is gone.
    AudioDriver driver("no-such-driver");
    AudioDevice device;
    LogCapture log;
    EXPECT_FALSE(device.OpenReal());
    EXPECT_FALSE(device.isReal());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
    EXPECT_TRUE(log.Contains("playing silently"));
    int voice = device.Play(Constant(1.0, 0.5f));
    device.Advance(1.0);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST(AudioDevice, RealDeviceKeepsItsOwnTime) {
    // SDL's dummy driver stands in for a sound card: it runs the callback but plays nothing.
    AudioDriver driver("dummy");
    AudioDevice device;
    if (!device.OpenReal()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_TRUE(device.isReal());
    int voice = device.Play(Constant(30.0, 0.5f));
    // Sixty seconds would finish the 30 s clip if Advance still drove the voice.
    device.Advance(60.0);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_LT(device.Time(voice), 20.0);
    device.OpenSilent();
    EXPECT_FALSE(device.isReal());
    // The voice outlives the switch to silent, and Advance moves it again, past its end.
    device.Advance(60.0);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST(Audio, DeviceIsOneSharedObject) {
    EXPECT_EQ(&Audio::Device(), &Audio::Device());
    EXPECT_FALSE(Audio::Device().isReal());
}

}  // namespace
