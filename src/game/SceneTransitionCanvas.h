#pragma once

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/UIText.h"

// The full-screen cover every scene change goes through. It lives on the template
// "UI/SceneTransitionCanvas" (a canvas above all others with an Animator whose states
// "transition-enable" fade the cover in and "transition-disable" fade it out); the first use
// makes a copy that survives scene loads. The cover shows from EnableTransition until the
// next scene's controller calls DisableTransition.
class SceneTransitionCanvas : public Component {
public:
    static constexpr float sceneLoadingDelay = 0.5f;
    static constexpr const char* kTemplate = "UI/SceneTransitionCanvas";

    static constexpr const char* kLoadFailedText = "This level could not be loaded";
    // How long the notice stays on the cover, in real time, before the way back.
    static constexpr float loadFailedNoticeTime = 2.5f;

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("loadingText", loadingText);
    }

    Ref<Animator> animator;
    // The cover's "Loading" line, which tells the player when a scene could not be loaded.
    Ref<UIText> loadingText;

    // The cover, made from the template the first time (null, with an error line, when the
    // template is missing or broken).
    static SceneTransitionCanvas* instance();
    // The cover if one was made; never makes one. A scene that starts without a cover (the first
    // scene after the splash, or one started by name) has no transition to end.
    static SceneTransitionCanvas* existing() { return _instance.get(); }

    // Whether the cover is shown (or fading in).
    bool transitionEnabled() const { return transitionEnabled_; }
    void EnableTransition();
    void DisableTransition();
    // Fades the cover in, then after sceneLoadingDelay seconds of game time loads `name` in
    // place of every loaded scene. At a time scale of 0 the load never comes.
    void LoadScene(std::string name);

    void Awake() override;
    void OnDestroy() override;

private:
    Routine loadScene(std::string name);
    // A requested scene could not be read: say so on the cover, then go back to the menu (or
    // stay where the player is, when that is the menu) instead of leaving the cover up.
    void OnSceneLoadFailed(std::string name);
    Routine ShowLoadFailure(std::string name);
    void PlayState(const char* state);
    void WatchLoads();

    bool transitionEnabled_ = false;
    bool watching_ = false;
    static inline Ref<SceneTransitionCanvas> _instance;
};
