#pragma once

// Registers the game's user-interface plumbing (UIFader, SceneTransitionCanvas,
// LoadNextScene) together with the engine's user-interface and animation components they
// are built from. Safe to call more than once.
void RegisterGameUIComponents();
