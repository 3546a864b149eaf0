#pragma once

#include <cstdint>

// The milestones of a level's life, each with its own listener chain on GameEvents. The values
// are fixed: they index the chains, and a value outside them joins no chain.
enum class GameEvent : std::int32_t {
    on_initialization = 0,
    on_start_motion = 1,
    on_start_gameplay = 2,
    on_end_gameplay = 3,
    on_restart = 4,
};
