#pragma once

// Registers the player's figure, camera, on-screen controls, input and slow motion types,
// after the stick figure's (RegisterStickmanComponents).
void RegisterPlayerComponents();
