#pragma once

// Registers the component types of the game flow: managers, game data, utilities.
void RegisterGameComponents();
