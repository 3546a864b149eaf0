#include "game/SceneTransitionCanvas.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"

SceneTransitionCanvas* SceneTransitionCanvas::instance() {
    if (_instance) return _instance.get();
    GameObject* original = Resources::Load(kTemplate);
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original);
    SceneTransitionCanvas* canvas = copy->GetComponent<SceneTransitionCanvas>();
    if (!canvas) {
        Log::Error(std::string("The template ") + kTemplate + " has no SceneTransitionCanvas");
        Destroy(copy);
        return nullptr;
    }
    DontDestroyOnLoad(copy);
    _instance = canvas;
    return canvas;
}

// A cover placed in a scene serves as the instance too, and outlives the scene like one.
void SceneTransitionCanvas::Awake() {
    if (_instance) return;
    _instance = this;
    DontDestroyOnLoad(gameObject());
}

void SceneTransitionCanvas::OnDestroy() {
    if (_instance.get() == this) _instance = nullptr;
}

void SceneTransitionCanvas::PlayState(const char* state) {
    if (Animator* a = animator.get())
        a->Play(state);
    else
        Log::Warning(std::string("SceneTransitionCanvas has no animator to play \"") + state +
                     "\" with");
}

void SceneTransitionCanvas::EnableTransition() {
    transitionEnabled_ = true;
    PlayState("transition-enable");
}

void SceneTransitionCanvas::DisableTransition() {
    transitionEnabled_ = false;
    PlayState("transition-disable");
}

void SceneTransitionCanvas::LoadScene(std::string name) {
    StartRoutine(loadScene(std::move(name)));
}

Routine SceneTransitionCanvas::loadScene(std::string name) {
    EnableTransition();
    co_await WaitSeconds(sceneLoadingDelay);
    SceneManager::LoadScene(name);
}
