#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/ui/UIText.h"

// The game's own overlay above every scene (template "UI/Overlay", made on first use and kept
// across scene loads): the settings screen, a yes/no question, the frame rate and short
// notices to the player.
//
// Settings are kept in prefs.json: music and effects volume (0 to 1 in tenths, applied to the
// sound at once), fullscreen, the frame-rate display. Reset progress asks first and forgets
// coins, levels and purchases, not the settings.
class SettingsScreen : public Component {
public:
    static constexpr const char* kTemplate = "UI/Overlay";
    static constexpr const char* musicVolumeKey = "musicVolume";
    static constexpr const char* effectsVolumeKey = "effectsVolume";
    static constexpr const char* fullscreenKey = "fullscreen";
    static constexpr const char* showFrameRateKey = "showFrameRate";
    static constexpr float volumeStep = 0.1f;
    static constexpr float noticeSeconds = 6.0f;  // real time

    Ref<GameObject> settingsRoot;
    Ref<GameObject> confirmRoot;
    Ref<UIText> questionText;
    Ref<UIText> musicValueText;
    Ref<UIText> effectsValueText;
    Ref<UIText> fullscreenText;
    Ref<UIText> frameRateButtonText;
    Ref<UIText> frameRateText;
    Ref<GameObject> noticeRoot;
    Ref<UIText> noticeText;

    template <class V>
    void Fields(V& v) {
        v("settingsRoot", settingsRoot);
        v("confirmRoot", confirmRoot);
        v("questionText", questionText);
        v("musicValueText", musicValueText);
        v("effectsValueText", effectsValueText);
        v("fullscreenText", fullscreenText);
        v("frameRateButtonText", frameRateButtonText);
        v("frameRateText", frameRateText);
        v("noticeRoot", noticeRoot);
        v("noticeText", noticeText);
    }

    // The overlay, made from the template the first time (null, with an error line, when
    // the template is missing or broken).
    static SettingsScreen* instance();
    // Applies the saved settings when the game starts: the volumes, fullscreen, and the
    // frame rate when it is to be shown.
    static void ApplySaved();
    // From now on the first failed save of this run of the game tells the player, once,
    // that progress is not kept after the game closes, naming the folder.
    static void WatchSaves();
    static std::string SaveFailedText(const std::string& folder);
    // Whether the settings or a question are up (or were closed this frame): the screens
    // below leave this frame's keys to them.
    static bool Showing();

    void Open();
    void Close();
    // Raises (1) or lowers (-1) a volume by one step.
    void ChangeMusicVolume(int step);
    void ChangeEffectsVolume(int step);
    void ToggleFullscreen();
    void ToggleFrameRate();
    void AskToResetProgress();
    void AskToQuit();
    // Shows `question` with No and Yes; Yes runs `onYes`.
    void Ask(const std::string& question, std::function<void()> onYes);
    void AnswerYes();
    void AnswerNo();
    // A line at the top of the screen for a few seconds, over whatever scene is up.
    void ShowNotice(const std::string& text);

    // Forgets the progress (coins, level states, purchases, ...) and keeps the settings.
    static void ResetProgress();

    void Update() override;
    void OnDestroy() override;

private:
    static void ApplyVolumes();
    void Refresh();
    bool open() const;
    Routine NoticeRoutine();
    void ChangeVolume(const char* key, int step);

    std::function<void()> onYes_;
    RoutineHandle noticeRoutine_ = 0;
    int closedInFrame_ = -1;
    float frameSeconds_ = 0.0f;
    int frames_ = 0;
    static inline Ref<SettingsScreen> instance_;
    static inline bool watchingSaves_ = false;
    static inline bool saveFailureShown_ = false;
};
