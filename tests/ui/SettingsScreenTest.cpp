/*
 * Drives the settings screen on top of the engine test fixture and checks what its actions leave
 * in the preferences, the audio buses, the overlay's objects and the quit flag. The tests call the
 * screen's methods directly or queue key events and step frames, then compare results. Preferences
 * and bus volumes are reached through static calls rather than through the fixture, so tests that
 * care about persistence reload the preferences first, and the teardown puts the volumes back.
 */
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"
#include "ui/HudRegistration.h"
#include "ui/SettingsScreen.h"

namespace {

class SettingsScreenTest : public EngineTest {
protected:
    // The HUD components are registered before the screen is asked for. A failed ASSERT here makes
    // gtest skip the test body, so the tests use the pointer without checking it; TearDown still
    // runs and does not touch it.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterHudComponents();
        screen = SettingsScreen::instance();
        ASSERT_NE(screen, nullptr) << "UI/Overlay did not load";
    }
    void TearDown() override {
        // Both buses go back to full because the tests lower them on the shared device, and the
        // first volume test counts its steps down from 1.0.
        Audio::Device().setBusVolume(AudioMixer::musicBus, 1.0f);
        Audio::Device().setBusVolume(AudioMixer::effectsBus, 1.0f);
        EngineTest::TearDown();
    }
    SettingsScreen* screen = nullptr;
};

TEST_F(SettingsScreenTest, VolumesMoveInTenthsWithinTheirRangeAndReachTheSoundAtOnce) {
    screen->Open();
    for (int i = 0; i < 3; ++i) screen->ChangeMusicVolume(-1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SettingsScreen::musicVolumeKey), 0.7f);
    EXPECT_FLOAT_EQ(Audio::Device().busVolume(AudioMixer::musicBus), 0.7f);
    EXPECT_EQ(screen->musicValueText->text(), "70 %");
    // Fifteen steps of a tenth are more than the ten from full to silent, so this runs into the
    // lower bound.
    for (int i = 0; i < 15; ++i) screen->ChangeEffectsVolume(-1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SettingsScreen::effectsVolumeKey), 0.0f);
    EXPECT_FLOAT_EQ(Audio::Device().busVolume(AudioMixer::effectsBus), 0.0f);
    // One step up must give 0.1 at once: the five surplus steps down may not be remembered.
    // Likewise six steps up from 0.7 would reach 1.3 and have to stop at 1.0.
    screen->ChangeEffectsVolume(1);
    for (int i = 0; i < 3; ++i) screen->ChangeMusicVolume(1);
    for (int i = 0; i < 3; ++i) screen->ChangeMusicVolume(1);
    EXPECT_FLOAT_EQ(Audio::Device().busVolume(AudioMixer::effectsBus), 0.1f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SettingsScreen::musicVolumeKey), 1.0f);

    // Saved: a game started later hears the same.
    PlayerPrefs::Reload();
    // The bus is moved away from the saved value, so 0.1 below can come only from ApplySaved.
    Audio::Device().setBusVolume(AudioMixer::effectsBus, 1.0f);
    SettingsScreen::ApplySaved();
    EXPECT_FLOAT_EQ(Audio::Device().busVolume(AudioMixer::effectsBus), 0.1f);
}

TEST_F(SettingsScreenTest, ResetProgressAsksFirstAndKeepsTheSettings) {
    PlayerPrefs::SetInt("money", 5400);
    PlayerPrefs::SetInt("parkour_level_3", 2);
    PlayerPrefs::SetFloat(SettingsScreen::musicVolumeKey, 0.4f);
    PlayerPrefs::SetInt(SettingsScreen::showFrameRateKey, 1);
    PlayerPrefs::Save();

    screen->AskToResetProgress();
    EXPECT_TRUE(screen->confirmRoot->activeSelf());
    screen->AnswerNo();
    // The fallback of 1000 differs from the stored 5400, so a wiped key would show up here as
    // 1000.
    EXPECT_EQ(PlayerPrefs::GetInt("money", 1000), 5400) << "No keeps everything";

    screen->AskToResetProgress();
    screen->AnswerYes();
    EXPECT_FALSE(screen->confirmRoot->activeSelf());
    PlayerPrefs::Reload();  // what reached the file
    EXPECT_EQ(PlayerPrefs::GetInt("money", 1000), 1000);
    EXPECT_FALSE(PlayerPrefs::HasKey("parkour_level_3"));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SettingsScreen::musicVolumeKey), 0.4f);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsScreen::showFrameRateKey), 1);
}

// Escape closes the question, then the settings, one a frame; the screens below see the
// keys of those frames as taken.
TEST_F(SettingsScreenTest, EscapeGoesBackOneStepAndTheScreensBelowLeaveItAlone) {
    screen->Open();
    screen->AskToQuit();
    // Press and release are queued together, so the key is up again before the next escape() and
    // that one counts as a new press.
    auto escape = [] {
        InputEvent e{};
        e.kind = InputEvent::Kind::key_down;
        e.key = KeyCode::Escape;
        Input::Queue(e);
        e.kind = InputEvent::Kind::key_up;
        Input::Queue(e);
    };
    escape();
    Step(1);
    EXPECT_FALSE(screen->confirmRoot->activeSelf());
    EXPECT_TRUE(screen->settingsRoot->activeSelf());
    escape();
    Step(1);
    EXPECT_FALSE(screen->settingsRoot->activeSelf());
    // Showing() still holds for the frame that closed the screen, which is how screens below know
    // that this Escape was used; one more step clears it.
    EXPECT_TRUE(SettingsScreen::Showing()) << "closed this frame";
    Step(1);
    EXPECT_FALSE(SettingsScreen::Showing());
    EXPECT_FALSE(Application::quitRequested()) << "No was the answer";
}

// The first failed save of a run tells the player once, with the folder in the notice.
TEST_F(SettingsScreenTest, AFailedSaveIsToldOnceNamingTheFolder) {
    SettingsScreen::WatchSaves();
    DataFolder::SetSavingAllowed(false);
    PlayerPrefs::SetInt("money", 1200);
    EXPECT_FALSE(PlayerPrefs::Save());
    // Saving is allowed again before the ASSERT, which would leave the test on failure and
    // otherwise keep saves switched off.
    DataFolder::SetSavingAllowed(true);
    ASSERT_TRUE(screen->noticeRoot->activeSelf());
    const std::string folder = DataFolder::Path().string();
    EXPECT_EQ(screen->noticeText->text(), SettingsScreen::SaveFailedText(folder));
    EXPECT_NE(screen->noticeText->text().find(folder), std::string::npos);
    // The extra tenth of a second carries the run past the notice's display time. With the notice
    // gone, the second failed save below can prove that it does not come back.
    RunFor(SettingsScreen::noticeSeconds + 0.1);
    EXPECT_FALSE(screen->noticeRoot->activeSelf());
    DataFolder::SetSavingAllowed(false);
    EXPECT_FALSE(PlayerPrefs::Save());
    DataFolder::SetSavingAllowed(true);
    EXPECT_FALSE(screen->noticeRoot->activeSelf()) << "once per run of the game";
}

}  // namespace
