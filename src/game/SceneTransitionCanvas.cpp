/*
 * Keeps one cover alive across scenes and runs scene changes behind it. LoadScene starts a routine
 * that shows the cover, waits, and then requests the scene. A failed load returns through the
 * sceneLoadFailed event, which puts a notice on the cover before it goes to the menu or lifts the
 * cover.
 */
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
    // Awake may already have done this for the copy; watching_ keeps the handler from being
    // subscribed twice.
    canvas->WatchLoads();
    return canvas;
}

// A cover placed in a scene serves as the instance too, and outlives the scene like one.
void SceneTransitionCanvas::Awake() {
    // A second cover neither replaces the first nor subscribes to load failures.
    if (_instance) return;
    _instance = this;
    DontDestroyOnLoad(gameObject());
    WatchLoads();
}

void SceneTransitionCanvas::WatchLoads() {
    if (watching_) return;
    watching_ = true;
    SceneManager::sceneLoadFailed().Subscribe(this, &SceneTransitionCanvas::OnSceneLoadFailed);
}

void SceneTransitionCanvas::OnDestroy() {
    // The subscription must end with the object, or the event would still call it. The slot is
    // cleared only by its holder, so losing a spare cover leaves the real one registered.
    if (watching_)
        SceneManager::sceneLoadFailed().Unsubscribe(this,
                                                    &SceneTransitionCanvas::OnSceneLoadFailed);
    if (_instance.get() == this) _instance = nullptr;
}

void SceneTransitionCanvas::OnSceneLoadFailed(std::string name) {
    if (_instance.get() != this) return;
    StartRoutine(ShowLoadFailure(std::move(name)));
}

Routine SceneTransitionCanvas::ShowLoadFailure(std::string name) {
    EnableTransition();
    // The usual text is saved because the same cover serves later loads and needs it back.
    std::string loading = loadingText ? loadingText->text() : std::string();
    if (loadingText) loadingText->setText(kLoadFailedText);
    // Real time lets the notice end even at a time scale of 0.
    co_await WaitSecondsRealtime(loadFailedNoticeTime);
    if (loadingText) loadingText->setText(loading);
    // If the menu itself failed to load, requesting it again could repeat the failure endlessly,
    // so the cover is lifted instead.
    if (name != "menu" && SceneManager::GetActiveScene().name != "menu" &&
        SceneManager::Exists("menu")) {
        // The menu's controller lifts the cover once the menu is up.
        SceneManager::LoadScene("menu");
    } else {
        DisableTransition();
    }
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
    // The name is moved into the routine, which goes on after this call has returned.
    StartRoutine(loadScene(std::move(name)));
}

Routine SceneTransitionCanvas::loadScene(std::string name) {
    EnableTransition();
    co_await WaitSeconds(sceneLoadingDelay);
    SceneManager::LoadScene(name);
}
