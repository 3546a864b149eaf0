/*
 * Checks the audio source component inside a running engine. Speaker builds an object with a
 * source, Step and RunFor run frames, and the audio system added in SetUp passes those frames on
 * to the shared silent device. Tests then ask the source whether it plays, or count voices on the
 * device, which also reveals voices that a source has lost track of. The last tests cover reading
 * and writing the fields, and copying. All tests use the same device, so it is emptied before and
 * after each one.
 */
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Register.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace {

std::shared_ptr<AudioClip> Constant(double seconds, float value = 0.5f) {
    return std::make_shared<AudioClip>(
        "constant", std::vector<float>(static_cast<std::size_t>(seconds * 44100), value));
}

// A headless engine whose frames drive the silent audio device, as in a headless run.
class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The game registers its types in src/app, which this program does not link.
        if (!ComponentRegistry::instance().Find("AudioSource"))
            RegisterComponent<AudioSource>("AudioSource");
        Engine::instance().AddSystem(std::make_unique<AudioSystem>());
        // The device outlives each test, and a leftover voice would upset the voice counts.
        Audio::Device().StopAll();
    }
    void TearDown() override {
        // The base class cleans up while the audio system is still in place; the system goes next,
        // and StopAll then clears whatever still sounds.
        EngineTest::TearDown();
        Engine::instance().RemoveSystems();
        Audio::Device().StopAll();
    }

    // A source on a live object, set up before the object wakes (as a scene file would).
    AudioSource* Speaker(std::shared_ptr<AudioClip> clip, bool playOnAwake) {
        GameObject* go = GameObject::Create("Speaker");
        // A new object would wake at once, before the source has its clip and playOnAwake. Keeping
        // it inactive delays that until SetActive(true) below.
        go->SetActive(false);
        auto* source = go->AddComponent<AudioSource>();
        source->setClip(std::move(clip));
        source->setPlayOnAwake(playOnAwake);
        go->SetActive(true);
        return source;
    }
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectWakes) {
    AudioSource* playing = Speaker(Constant(1.0), true);
    AudioSource* waiting = Speaker(Constant(1.0), false);
    // No frame has run yet: the sound starts inside SetActive(true) itself.
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_FALSE(waiting->isPlaying());
    EXPECT_EQ(Audio::Device().voiceCount(), 1);
}

TEST_F(AudioSourceTest, ClipAtHalfPitchEndsWithTheFramesOfTwiceItsLength) {
    AudioSource* source = Speaker(Constant(0.5), false);
    source->setPitch(0.5f);
    source->Play();
    // Half a second at half pitch lasts one second, or 60 frames, so it must survive 59 and end
    // with the next.
    RunFor(59.0 / 60.0);
    EXPECT_TRUE(source->isPlaying());
    RunFor(1.0 / 60.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Audio::Device().voiceCount(), 0);
}

TEST_F(AudioSourceTest, SlowMotionDoesNotSlowTheSound) {
    // Game time crawls, but the device plays in real time (slow motion lowers pitch instead).
    Time::setTimeScale(0.2f);
    AudioSource* source = Speaker(Constant(0.5), true);
    // The clip lasts 30 real frames. If the sound followed game time at scale 0.2, it would need
    // 150.
    RunFor(29.0 / 60.0);
    EXPECT_TRUE(source->isPlaying());
    RunFor(1.0 / 60.0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheMainClip) {
    AudioSource* source = Speaker(Constant(1.0), true);
    RunFor(0.75);
    source->Play();
    EXPECT_EQ(Audio::Device().voiceCount(), 1);
    // The two runs add up to 1.5 s, more than the 1 s clip, so it can only still be playing if
    // Play began it again. The count of 1 above shows that the old voice was replaced.
    RunFor(0.75);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
    AudioSource* source = Speaker(Constant(0.25), false);
    source->setLoop(true);
    source->Play();
    RunFor(2.0);
    EXPECT_TRUE(source->isPlaying());
    source->setLoop(false);
    // Once looping is off, the current pass still plays to its end. A pass is 0.25 s, so 0.3 s is
    // enough from any position.
    RunFor(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndStopStopsEverything) {
    AudioSource* source = Speaker(Constant(5.0), true);
    source->setVolume(0.5f);
    source->PlayOneShot(Constant(0.5), 0.5f);
    source->PlayOneShot(Constant(1.0));
    // The main clip and two one-shots: a one-shot neither replaces the clip nor another one-shot.
    EXPECT_EQ(Audio::Device().voiceCount(), 3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Audio::Device().voiceCount(), 0);

    // A one-shot alone still counts as playing, until it runs out.
    source->PlayOneShot(Constant(0.5));
    EXPECT_TRUE(source->isPlaying());
    // 33 frames, a few more than the 30 that the one-shot lasts.
    RunFor(0.55);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndPitchReachWhatIsPlaying) {
    // Voice ids count up, so the source's voices are the next two after this one.
    const int before = Audio::Device().Play(Constant(0.1));
    Audio::Device().Stop(before);
    // Waking the speaker takes the first id and PlayOneShot the second, so the order of the calls
    // below matters.
    const int main = before + 1, shot = before + 2;
    AudioSource* source = Speaker(Constant(5.0), true);
    source->PlayOneShot(Constant(5.0), 0.5f);
    ASSERT_TRUE(Audio::Device().IsPlaying(main));
    ASSERT_TRUE(Audio::Device().IsPlaying(shot));
    EXPECT_FLOAT_EQ(Audio::Device().Volume(shot), 0.5f);
    source->setVolume(0.4f);
    source->setPitch(1.5f);
    EXPECT_FLOAT_EQ(Audio::Device().Volume(main), 0.4f);
    // A one-shot keeps its own scale, and the source's volume multiplies it: 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(Audio::Device().Volume(shot), 0.2f);
    EXPECT_FLOAT_EQ(Audio::Device().Pitch(main), 1.5f);
    EXPECT_FLOAT_EQ(Audio::Device().Pitch(shot), 1.5f);

    LogCapture log;
    source->setPitch(0.0f);
    // A refused pitch leaves the last good one in place.
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    EXPECT_TRUE(log.Contains("'Speaker': pitch 0.000000 must be above 0"));
}

TEST_F(AudioSourceTest, SilencedWhenDisabledDeactivatedOrDestroyed) {
    struct Case {
        const char* what;
        void (*silence)(AudioSource*);
    };
    const Case cases[] = {
        {"disabled", [](AudioSource* s) { s->setEnabled(false); }},
        {"deactivated", [](AudioSource* s) { s->gameObject()->SetActive(false); }},
        {"destroyed now", [](AudioSource* s) { DestroyImmediate(s->gameObject()); }},
        {"destroyed", [](AudioSource* s) { Destroy(s->gameObject()); }},
    };
    for (const Case& c : cases) {
        AudioSource* source = Speaker(Constant(5.0), true);
        source->setLoop(true);
        // Play restarts the voice that began on waking, now as a loop, so with the one-shot there
        // are two voices, not three. Neither can run out by itself during the single step below.
        source->Play();
        source->PlayOneShot(Constant(5.0));
        ASSERT_EQ(Audio::Device().voiceCount(), 2) << c.what;
        c.silence(source);
        // Destroy takes effect with the frame, so one has to run before the voices are counted.
        Step();
        EXPECT_EQ(Audio::Device().voiceCount(), 0) << c.what;
    }
}

TEST_F(AudioSourceTest, ReEnablingPlaysOnAwakeAgain) {
    AudioSource* source = Speaker(Constant(5.0), true);
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // One voice, not two: deactivating stopped the old one before waking started another.
    EXPECT_EQ(Audio::Device().voiceCount(), 1);
}

TEST_F(AudioSourceTest, NothingToPlayIsAWarningNotASound) {
    AudioSource* empty = Speaker(nullptr, true);
    AudioSource* off = Speaker(Constant(1.0), false);
    off->setEnabled(false);
    // Capturing starts after both speakers are awake, so only the four calls below are counted.
    LogCapture log;
    empty->Play();
    empty->PlayOneShot(nullptr);
    off->Play();
    off->PlayOneShot(Constant(1.0));
    EXPECT_EQ(Audio::Device().voiceCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::warning, "AudioSource on 'Speaker' has no clip to play"), 1);
    EXPECT_EQ(log.Count(LogLevel::warning, "AudioSource on 'Speaker': PlayOneShot without a clip"),
              1);
    // Play and PlayOneShot each give this warning, hence two.
    EXPECT_EQ(log.Count(LogLevel::warning, "AudioSource on 'Speaker' is disabled and cannot play"),
              2);
}

TEST_F(AudioSourceTest, FieldsNameTheClipByItsResourcePath) {
    AudioSource* source = Speaker(nullptr, false);
    LoadContext ctx("scenes/test.json");
    ReadFields(
        *source,
        nlohmann::json{
            {"clip", "Sounds/swoosh"}, {"volume", 0.5}, {"loop", true}, {"playOnAwake", false}},
        ctx);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "swoosh");
    // The same pointer, so the field shares the clip that Resources hands out instead of loading
    // its own.
    EXPECT_EQ(source->clip(), Resources::Load<AudioClip>("Sounds/swoosh"));
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->loop());

    nlohmann::json written = WriteFields(*source);
    EXPECT_EQ(written["clip"], "Sounds/swoosh");
    EXPECT_EQ(written["playOnAwake"], false);

    source->setClip(Constant(1.0));  // made in code: nothing to name it by
    EXPECT_TRUE(WriteFields(*source)["clip"].is_null());
}

TEST_F(AudioSourceTest, UnknownOrMistypedClipFailsTheLoadNamingTheField) {
    AudioSource* source = Speaker(nullptr, false);
    // One value is a proper path with no sound behind it, the other is not a string at all.
    for (const nlohmann::json& clip : {nlohmann::json("Sounds/no-such-sound"), nlohmann::json(3)}) {
        LoadContext ctx("scenes/test.json");
        // The scope adds the component's name to the error path, so it has to live until
        // ReadFields has thrown.
        auto scope = ctx.Enter("AudioSource");
        try {
            ReadFields(*source, nlohmann::json{{"clip", clip}}, ctx);
            // Reached only if nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << clip << " loaded";
        } catch (const LoadError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("scenes/test.json: AudioSource / clip: "), std::string::npos)
                << message;
        }
    }
}

TEST_F(AudioSourceTest, CopiesShareTheClipButNotThePlayback) {
    AudioSource* source = Speaker(Constant(5.0), true);
    source->setVolume(0.3f);
    GameObject* copy = Instantiate(source->gameObject());
    auto* twin = copy->GetComponent<AudioSource>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->clip(), source->clip());
    EXPECT_FLOAT_EQ(twin->volume(), 0.3f);
    // The copy woke with playOnAwake, so it plays a voice of its own.
    EXPECT_EQ(Audio::Device().voiceCount(), 2);
    // Stopping the copy must not reach the voice of the original.
    twin->Stop();
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
