#pragma once

// Registers the stick figure's components (both skeletons, their limbs, the controllers,
// skins, the development driver) and the limb floats the joint-strength clips animate.
// After the effects' types (RegisterEffectsComponents).
void RegisterStickmanComponents();
