#pragma once

#include <vector>

#include "GeneratedSound.h"

// Every effect the game names, finished and ready to write.
std::vector<GeneratedSound> MakeEffects();
