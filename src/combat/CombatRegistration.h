#pragma once

// The component types of guns, aiming and enemies, after those of the levels they sit in.
void RegisterCombatComponents();
