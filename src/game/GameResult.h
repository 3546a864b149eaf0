#pragma once

#include <cstdint>

#include "platform/scene/FieldCodec.h"

// How a level ended. Once it is not `none`, later deaths, finishes and enemy deaths in that
// scene are ignored.
enum class GameResult : std::int32_t {
    none = 0,
    win = 1,
    lose = 2,
};
STICKFALL_ENUM_NAMES(GameResult, "none", "win", "lose");
