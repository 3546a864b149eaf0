/*
 * Runs the splash and a held-back background load side by side, joined by the shared load handle.
 */
#include "game/LoadNextScene.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"

void LoadNextScene::Awake() {
    Application::setTargetFrameRate(60);
}

void LoadNextScene::Start() {
    if (Animator* splash = _animation.get())
        splash->Play(state);
    else
        Log::Warning("LoadNextScene has no animation to play");
    loadSceneAsync = SceneManager::LoadSceneAsync(1);
    loadSceneAsync->allowSceneActivation = false;
}

void LoadNextScene::AnimationDone() {
    Log::Info("Animation Done");
    // An event that comes before Start finds no load yet and does nothing beyond the log line.
    if (loadSceneAsync) loadSceneAsync->allowSceneActivation = true;
}
