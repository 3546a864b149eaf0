#pragma once

// How a rewarded advertisement asked for through AdManager ended.
enum class RewardedResult { error = 0, complete = 1, failed = 2, closed = 3 };
