#pragma once

// Registers the animation components (Animator, LimbSolver2D) with their designer fields and
// the methods data files and messages may call.
void RegisterAnimationComponents();
