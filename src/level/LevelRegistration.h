#pragma once

// Registers the component types of the level objects (map events, run zone, finish),
// after the player's (RegisterPlayerComponents).
void RegisterLevelComponents();
