#pragma once

// Registers every component type of the engine and the game with the component registry,
// grouped by subsystem. Safe to call more than once.
void RegisterAllComponentTypes();
