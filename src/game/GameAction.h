#pragma once

#include "platform/core/Event.h"

// A listener of the game-event bus. Bind it with GameAction::Bind(object, &Class::Method): an
// action bound again to the same object and method is equal to it, which is what lets the bus
// remove a registration's action from its chain.
using GameAction = Callback<>;
