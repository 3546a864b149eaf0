#pragma once

#include "GeneratedSound.h"

// The calm loop under the effects. It is rendered onto a ring, so notes that ring past the
// end continue at the start and the last sample leads straight back into the first.
GeneratedSound MakeBackgroundMusic();
