#pragma once

// Registers every component type of the engine layer once per test program (drawing,
// physics, animation, audio, user interface), as the game does at start.
void RegisterEngineComponentsOnce();
