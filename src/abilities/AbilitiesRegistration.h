#pragma once

// The abilities screen's and skills menu's component types, after the display's.
void RegisterAbilitiesComponents();
