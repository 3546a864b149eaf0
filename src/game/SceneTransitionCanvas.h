#pragma once

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"

// The full-screen cover every scene change goes through. It lives on the template
// "UI/SceneTransitionCanvas" (a canvas above all others with an Animator whose states
// "transition-enable" fade the cover in and "transition-disable" fade it out); the first use
// makes a copy that survives scene loads. The cover shows from EnableTransition until the
// next scene's controller calls DisableTransition.
class SceneTransitionCanvas : public Component {
public:
    static constexpr float sceneLoadingDelay = 0.5f;
    static constexpr const char* kTemplate = "UI/SceneTransitionCanvas";

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
    }

    Ref<Animator> animator;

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
    void PlayState(const char* state);

    bool transitionEnabled_ = false;
    static inline Ref<SceneTransitionCanvas> _instance;
};
