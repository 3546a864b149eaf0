#pragma once

#include <vector>

#include "GeneratedSound.h"

// The sounds of the level's traps and moving parts: the saw's hum (a seamless loop), the
// spring's throw and the piston's punch.
std::vector<GeneratedSound> MakeTrapSounds();
