#pragma once

// Registers the game's user-interface plumbing (UIFader, SceneTransitionCanvas,
// LoadNextScene). Part of RegisterGameComponents, which registers the engine's types they are
// built from first.
void RegisterGameUIComponents();
