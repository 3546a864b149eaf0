/*
 * Tells apart the two kinds of advertisement, interstitial and rewarded.
 */
#pragma once

enum class AdFormat { interstitial, rewarded };
