#pragma once

#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneManager.h"

// The start-up scene's loader: plays the splash while the scene of build index 1 loads with
// its activation held back, and lets it activate when the splash ends. An event at the end
// of the splash clip calls AnimationDone (so it sits on the Animator's object).
class LoadNextScene : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("_animation", _animation);
        v("state", state);
    }

    // The splash animation and the state of it to play.
    Ref<Animator> _animation;
    std::string state = "splash";
    // The background load in progress; null before the first frame.
    std::shared_ptr<AsyncOperation> loadSceneAsync;

    // Writes "Animation Done" to the log and lets the loaded scene activate.
    void AnimationDone();

    // At creation: the target frame rate is 60.
    void Awake() override;
    // First frame: plays the splash and starts loading build index 1, held back.
    void Start() override;
};
