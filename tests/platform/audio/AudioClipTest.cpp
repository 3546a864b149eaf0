#include <gtest/gtest.h>

#include "WavBytes.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "support/EngineTest.h"

namespace {

class AudioClipLoad : public ::testing::Test {
protected:
    std::shared_ptr<AudioClip> LoadBytes(const std::string& file, const std::string& bytes) {
        return AudioClip::Load(folder.Write(file, bytes));
    }

    TempFolder folder;
};

TEST_F(AudioClipLoad, MonoAtMixerRateKeepsEverySample) {
    auto clip = LoadBytes("blip.wav", WavBytes::Pcm16({0, 16384, -16384, 32767, -32768}));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "blip");
    EXPECT_EQ(clip->frameCount(), 5);
    EXPECT_DOUBLE_EQ(clip->length(), 5.0 / 44100.0);
    const std::vector<float> expected{0.0f, 0.5f, -0.5f, 32767.0f / 32768.0f, -1.0f};
    EXPECT_EQ(clip->samples(), expected);
}

TEST_F(AudioClipLoad, StereoIsAveragedToMono) {
    auto clip = LoadBytes("pair.wav", WavBytes::Pcm16({16384, 0, -8192, -8192, 8192, -8192}, 2));
    ASSERT_NE(clip, nullptr);
    const std::vector<float> expected{0.25f, -0.25f, 0.0f};
    EXPECT_EQ(clip->samples(), expected);
}

TEST_F(AudioClipLoad, HalfRateIsInterpolatedToTwiceTheSamples) {
    // A ramp stays a ramp; the last input sample is held, not faded towards silence.
    auto clip = LoadBytes("ramp.wav", WavBytes::Pcm16({0, 4096, 8192, 12288}, 1, 22050));
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->frameCount(), 8);
    const std::vector<float> expected{0.0f,  0.0625f, 0.125f, 0.1875f,
                                      0.25f, 0.3125f, 0.375f, 0.375f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(clip->samples()[i], expected[i]) << i;
}

TEST_F(AudioClipLoad, OtherRatesKeepTheirDuration) {
    for (int rate : {8000, 32000, 48000, 96000}) {
        std::vector<std::int16_t> second(rate, 1000);
        auto clip = LoadBytes("tone.wav", WavBytes::Pcm16(second, 1, rate));
        ASSERT_NE(clip, nullptr) << rate;
        EXPECT_EQ(clip->frameCount(), 44100) << rate;
        EXPECT_FLOAT_EQ(clip->samples().back(), 1000.0f / 32768.0f) << rate;
    }
}

TEST_F(AudioClipLoad, SkipsUnknownChunksIncludingOddSizedOnes) {
    // An odd chunk is padded to an even size; reading the pad as data would shift everything.
    std::string bytes =
        WavBytes::Riff(WavBytes::Chunk("LIST", "abc") + WavBytes::Format(1, 1, 44100, 16) +
                       WavBytes::Data({16384, -16384}));
    auto clip = LoadBytes("tagged.wav", bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.5f, -0.5f}));
}

TEST_F(AudioClipLoad, ReadsExtensibleFormatHoldingPcm) {
    std::string body = WavBytes::U16(0xFFFE) + WavBytes::U16(1) + WavBytes::U32(44100) +
                       WavBytes::U32(88200) + WavBytes::U16(2) + WavBytes::U16(16) +
                       WavBytes::U16(22) + WavBytes::U16(16) + WavBytes::U32(4) + WavBytes::U16(1) +
                       std::string(14, '\x01');
    auto clip = LoadBytes("ext.wav",
                          WavBytes::Riff(WavBytes::Chunk("fmt ", body) + WavBytes::Data({8192})));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), std::vector<float>{0.25f});
}

TEST_F(AudioClipLoad, BrokenFilesGiveNullAndAnErrorNamingTheFile) {
    const std::string good = WavBytes::Pcm16({1, 2, 3, 4});
    struct Case {
        std::string file;
        std::string bytes;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"text.wav", "this is not a sound", "not a RIFF/WAVE file"},
        {"empty.wav", "", "not a RIFF/WAVE file"},
        {"cut.wav", good.substr(0, good.size() - 3), "cut short"},
        {"eight-bit.wav", WavBytes::Riff(WavBytes::Format(1, 1, 44100, 8) + WavBytes::Data({1})),
         "8-bit"},
        {"float.wav", WavBytes::Riff(WavBytes::Format(3, 1, 44100, 32) + WavBytes::Data({1, 2})),
         "not PCM"},
        {"no-data.wav", WavBytes::Riff(WavBytes::Format(1, 1, 44100, 16)), "no data chunk"},
        {"no-format.wav", WavBytes::Riff(WavBytes::Chunk("LIST", "ab")), "no format chunk"},
        {"data-first.wav", WavBytes::Riff(WavBytes::Data({1}) + WavBytes::Format(1, 1, 44100, 16)),
         "before the format"},
        {"silent.wav", WavBytes::Pcm16({}), "no samples"},
        {"zero-rate.wav", WavBytes::Pcm16({1, 2}, 1, 0), "sample rate 0"},
        {"no-channels.wav",
         WavBytes::Riff(WavBytes::Chunk("fmt ", WavBytes::U16(1) + WavBytes::U16(0) +
                                                    WavBytes::U32(44100) + WavBytes::U32(0) +
                                                    WavBytes::U16(0) + WavBytes::U16(16)) +
                        WavBytes::Data({1})),
         "0 channels"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(LoadBytes(c.file, c.bytes), nullptr) << c.file;
        ASSERT_EQ(log.lines().size(), 1u) << c.file;
        EXPECT_EQ(log.lines()[0].level, LogLevel::error) << c.file;
        EXPECT_TRUE(log.Contains((folder.path() / c.file).string())) << log.lines()[0].text;
        EXPECT_TRUE(log.Contains(c.reason)) << log.lines()[0].text;
    }
}

TEST_F(AudioClipLoad, MissingFileAndFolderAreErrorsToo) {
    for (const auto& path : {folder.path() / "nothing.wav", folder.path()}) {
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        EXPECT_EQ(
            log.Count(LogLevel::error, "Cannot load sound '" + path.string() + "': file not found"),
            1);
    }
}

TEST(AudioClip, BuiltFromSamplesKnowsItsLength) {
    AudioClip clip("tone", std::vector<float>(22050, 0.1f));
    EXPECT_EQ(clip.name(), "tone");
    EXPECT_DOUBLE_EQ(clip.length(), 0.5);
}

}  // namespace

// A clip read from a file knows its length at once but makes its samples only when they are
// first asked for, and then only once.
TEST_F(AudioClipLoad, FileClipsDecodeWhenFirstPlayed) {
    auto clip = LoadBytes("later.wav", WavBytes::Pcm16({0, 4096, 8192, 12288}, 1, 22050));
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->decoded());
    EXPECT_EQ(clip->frameCount(), 8);
    EXPECT_DOUBLE_EQ(clip->length(), 8.0 / AudioClip::sampleRate);
    const std::vector<float>* first = &clip->samples();
    EXPECT_TRUE(clip->decoded());
    EXPECT_EQ(first->size(), 8u);
    EXPECT_EQ(&clip->samples(), first) << "made once";
}
