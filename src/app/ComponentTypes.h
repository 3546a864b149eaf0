#pragma once

// Registers every component type of the engine and the game with the component registry.
// Each module has one registration function that registers the modules it builds on first,
// so the order is fixed by the module graph:
//
//     engine:  Audio, Physics, Animation -> Render -> UI     (RegisterPlatformComponents)
//     game:    engine -> Game -> Effects -> Stickman -> Player -> Level -> Hud -> Menu -> Editor
//                        Game -> Publisher -> Hud
//
// A test of module X calls X's function and gets the same chain. Registering a type again
// is harmless, so calling any of them more than once is too.
void RegisterAllComponentTypes();
