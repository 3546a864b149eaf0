/*
 * Keeps one overlay alive across scenes and shows its settings, question, notice and frame rate by
 * switching objects on and off. A changed setting is written to the preferences and saved, and
 * Refresh then brings the labels up to date. A question parks its action in onYes_ until it is
 * answered. instance() makes the overlay when there is none, while Showing() only looks at an
 * existing one.
 */
#include "ui/SettingsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "game/GameControllerBase.h"
#include "game/GamePause.h"
#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "ui/MenuCanvas.h"

namespace {

// Nothing stored means full volume. NaN and infinity are caught before the clamp, because a NaN
// fails both of its comparisons and would come through unchanged.
float SavedVolume(const char* key) {
    const float v = PlayerPrefs::GetFloat(key, 1.0f);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

// Rounds instead of cutting off, so a product that lands just under 70 still reads "70 %" and not
// "69 %".
std::string Percent(float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + " %";
}

std::string OnOff(const char* what, bool on) {
    return std::string(what) + (on ? "on" : "off");
}

}  // namespace

SettingsScreen* SettingsScreen::instance() {
    if (instance_) return instance_.get();
    GameObject* original = Resources::Load(kTemplate);
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original);
    SettingsScreen* screen = copy->GetComponent<SettingsScreen>();
    if (!screen) {
        Log::Error(std::string("The template ") + kTemplate + " has no SettingsScreen");
        // The copy without the component is removed so that it does not stay in the scene.
        // instance_ is still null, so the next call tries again.
        Destroy(copy);
        return nullptr;
    }
    DontDestroyOnLoad(copy);
    instance_ = screen;
    // Filling the labels here also switches the frame-rate text on or off as saved, before the
    // settings are ever opened.
    screen->Refresh();
    return screen;
}

void SettingsScreen::OnDestroy() {
    // Another copy being destroyed must not clear the reference to the one in use.
    if (instance_.get() == this) instance_ = nullptr;
}

void SettingsScreen::ApplySaved() {
    ApplyVolumes();
    if (PlayerPrefs::GetInt(fullscreenKey, 0) == 1) Application::RequestFullscreen(true);
    // Called for its side effect: making the overlay runs Refresh, which turns the frame rate on.
    // Otherwise the overlay waits until something needs it.
    if (PlayerPrefs::GetInt(showFrameRateKey, 0) == 1) instance();
}

void SettingsScreen::ApplyVolumes() {
    AudioDevice& device = Audio::Device();
    device.setBusVolume(AudioMixer::musicBus, SavedVolume(musicVolumeKey));
    device.setBusVolume(AudioMixer::effectsBus, SavedVolume(effectsVolumeKey));
}

std::string SettingsScreen::SaveFailedText(const std::string& folder) {
    return "Progress cannot be saved in " + folder + "\nIt is kept only until the game closes.";
}

// The flag keeps a second call from subscribing twice.
void SettingsScreen::WatchSaves() {
    if (watchingSaves_) return;
    watchingSaves_ = true;
    DataFolder::saveFailed().Subscribe(
        Event<std::filesystem::path>::Handler::From([](std::filesystem::path folder) {
            if (saveFailureShown_) return;
            // Set before the notice is attempted, so later failures stay silent even if the
            // overlay could not be made.
            saveFailureShown_ = true;
            const std::string text = SaveFailedText(folder.string());
            // Logs the text up to its line break, which keeps the log entry on one line.
            Log::Warning("Told the player: " + text.substr(0, text.find('\n')));
            if (SettingsScreen* screen = instance()) screen->ShowNotice(text);
        }));
}

// Reads instance_ directly, so a menu asking every frame does not create the overlay. The frame
// number covers either update order: if Escape closes the settings in frame 500, a menu updated
// later in frame 500 still gets true, and in 501 false.
bool SettingsScreen::Showing() {
    SettingsScreen* screen = instance_.get();
    return screen && (screen->open() || screen->closedInFrame_ == Time::frameCount());
}

bool SettingsScreen::open() const {
    return (settingsRoot && settingsRoot->activeSelf()) ||
           (confirmRoot && confirmRoot->activeSelf());
}

void SettingsScreen::Refresh() {
    if (musicValueText) musicValueText->setText(Percent(SavedVolume(musicVolumeKey)));
    if (effectsValueText) effectsValueText->setText(Percent(SavedVolume(effectsVolumeKey)));
    // Shows the state the application reports, not the stored preference.
    if (fullscreenText) fullscreenText->setText(OnOff("Fullscreen: ", Application::fullscreen()));
    const bool fps = PlayerPrefs::GetInt(showFrameRateKey, 0) == 1;
    if (frameRateButtonText) frameRateButtonText->setText(OnOff("Show frame rate: ", fps));
    if (frameRateText) frameRateText->gameObject()->SetActive(fps);
}

void SettingsScreen::Open() {
    Refresh();
    if (settingsRoot) settingsRoot->SetActive(true);
}

void SettingsScreen::Close() {
    if (settingsRoot) settingsRoot->SetActive(false);
    closedInFrame_ = Time::frameCount();
}

// Works in whole steps from the saved value: 0.7 is 7 tenths, a step of -1 makes 6 and stores 0.6.
// At full volume a step up gives 1.1, which the clamp brings back to 1.
void SettingsScreen::ChangeVolume(const char* key, int step) {
    // Whole tenths, so ten steps down always reach silence.
    const float tenths = std::round(SavedVolume(key) / volumeStep) + static_cast<float>(step);
    PlayerPrefs::SetFloat(key, std::clamp(tenths * volumeStep, 0.0f, 1.0f));
    PlayerPrefs::Save();
    // Must follow the write: both this and Refresh read the volume back from the preferences.
    ApplyVolumes();
    Refresh();
}

void SettingsScreen::ChangeMusicVolume(int step) {
    ChangeVolume(musicVolumeKey, step);
}

void SettingsScreen::ChangeEffectsVolume(int step) {
    ChangeVolume(effectsVolumeKey, step);
}

void SettingsScreen::ToggleFullscreen() {
    const bool on = !Application::fullscreen();
    Application::RequestFullscreen(on);
    PlayerPrefs::SetInt(fullscreenKey, on ? 1 : 0);
    PlayerPrefs::Save();
    Refresh();
}

void SettingsScreen::ToggleFrameRate() {
    PlayerPrefs::SetInt(showFrameRateKey, PlayerPrefs::GetInt(showFrameRateKey, 0) == 1 ? 0 : 1);
    PlayerPrefs::Save();
    Refresh();
}

// A new question replaces the action of one still unanswered, which is then dropped without
// running.
void SettingsScreen::Ask(const std::string& question, std::function<void()> onYes) {
    onYes_ = std::move(onYes);
    if (questionText) questionText->setText(question);
    if (confirmRoot) confirmRoot->SetActive(true);
}

// The question is hidden and onYes_ emptied before the action runs. The action may therefore ask a
// new question without having it hidden or its action wiped, and a second Yes finds nothing to
// run.
void SettingsScreen::AnswerYes() {
    if (confirmRoot) confirmRoot->SetActive(false);
    closedInFrame_ = Time::frameCount();
    if (auto action = std::exchange(onYes_, {})) action();
}

void SettingsScreen::AnswerNo() {
    if (confirmRoot) confirmRoot->SetActive(false);
    closedInFrame_ = Time::frameCount();
    // Dropping the action also releases whatever it captured, and a later Yes cannot run it.
    onYes_ = {};
}

void SettingsScreen::AskToResetProgress() {
    Ask("Reset all progress?\nCoins, levels and stunts are lost.", [this] {
        ResetProgress();
        Close();
        Log::Info("Progress reset");
        // The screens on show hold the old progress; the menu reads it afresh. A level
        // leaves the way its own Main menu button does, the menu loads itself again.
        GamePause::Resume();
        // A controller whose type is none does not count as a level, so the menu is looked for
        // instead. With neither present no scene is reloaded.
        GameControllerBase* level = GameControllerBase::instance();
        if (level && level->GetGameType() != GameType::none)
            level->GotoMainMenu();
        else if (MenuCanvas* menu = FindObjectOfType<MenuCanvas>())
            menu->RestartMenu();
    });
}

void SettingsScreen::AskToQuit() {
    Ask("Quit Stickfall?", [] { Application::Quit(); });
}

// DeleteAll takes the settings with it, so they are read before and written back after. A new
// setting has to be added in both places, or a reset loses it.
void SettingsScreen::ResetProgress() {
    const float music = PlayerPrefs::GetFloat(musicVolumeKey, 1.0f);
    const float effects = PlayerPrefs::GetFloat(effectsVolumeKey, 1.0f);
    const int fullscreen = PlayerPrefs::GetInt(fullscreenKey, 0);
    const int frameRate = PlayerPrefs::GetInt(showFrameRateKey, 0);
    PlayerPrefs::SaveTogether([&] {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetFloat(musicVolumeKey, music);
        PlayerPrefs::SetFloat(effectsVolumeKey, effects);
        PlayerPrefs::SetInt(fullscreenKey, fullscreen);
        PlayerPrefs::SetInt(showFrameRateKey, frameRate);
        PlayerPrefs::Save();
    });
}

void SettingsScreen::ShowNotice(const std::string& text) {
    if (noticeText) noticeText->setText(text);
    if (noticeRoot) noticeRoot->SetActive(true);
    // The old timer would hide the new notice too early: with notices at 0 s and 4 s, it would
    // vanish at 6 s instead of 10 s.
    if (noticeRoutine_ != 0) StopRoutine(noticeRoutine_);
    noticeRoutine_ = StartRoutine(NoticeRoutine());
}

Routine SettingsScreen::NoticeRoutine() {
    // Real time, so slow motion or a pause does not stretch the notice. The handle goes back to 0,
    // meaning no timer is running, once the wait is over.
    co_await WaitSecondsRealtime(noticeSeconds);
    if (noticeRoot) noticeRoot->SetActive(false);
    noticeRoutine_ = 0;
}

void SettingsScreen::Update() {
    if (frameRateText && frameRateText->gameObject()->activeSelf()) {
        frameSeconds_ += Time::unscaledDeltaTime();
        ++frames_;
        // Averages over at least half a second so that the number stays readable: 30 frames in 0.5
        // s show "60 fps". Unscaled time keeps slow motion out of the figure, and the threshold
        // rules out a division by zero.
        if (frameSeconds_ >= 0.5f) {
            char line[32];
            std::snprintf(line, sizeof line, "%.0f fps", frames_ / frameSeconds_);
            frameRateText->setText(line);
            frameSeconds_ = 0.0f;
            frames_ = 0;
        }
    }
    // An open question takes the keys and returns, so the Escape that answers No does not also
    // close the settings underneath. No wins when both answers are pressed in one frame.
    if (confirmRoot && confirmRoot->activeSelf()) {
        if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::PadB))
            AnswerNo();
        else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::PadA))
            AnswerYes();
        return;
    }
    if (settingsRoot && settingsRoot->activeSelf() &&
        (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::PadB)))
        Close();
}
