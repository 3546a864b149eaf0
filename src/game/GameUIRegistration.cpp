/*
 * Registers three interface components, each with the commands that can be called on it by name.
 * The strings are separate from the C++ names, so renaming a method must leave its string alone.
 */
#include "game/GameUIRegistration.h"

#include "game/LoadNextScene.h"
#include "game/SceneTransitionCanvas.h"
#include "game/UIFader.h"
#include "platform/scene/Register.h"

void RegisterGameUIComponents() {
    RegisterComponent<UIFader>("UIFader")
        .Method("StopFade", &UIFader::StopFade)
        .Method("FadeCanvas", &UIFader::FadeCanvas);
    RegisterComponent<SceneTransitionCanvas>("SceneTransitionCanvas")
        .Method("EnableTransition", &SceneTransitionCanvas::EnableTransition)
        .Method("DisableTransition", &SceneTransitionCanvas::DisableTransition)
        .Method("LoadScene", &SceneTransitionCanvas::LoadScene);
    RegisterComponent<LoadNextScene>("LoadNextScene")
        .Method("AnimationDone", &LoadNextScene::AnimationDone);
}
