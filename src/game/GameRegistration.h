#pragma once

// Registers the component types of the game module: managers, game data, utilities, the
// user-interface plumbing and the level controllers, after every engine type
// (RegisterPlatformComponents). Every other game module's registration starts here.
void RegisterGameComponents();
