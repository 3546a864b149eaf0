#pragma once

#include <string>

#include "publisher/AdsConfig.h"

// The ad-unit identifiers and the service key in use, taken from the settings (`ads.json`)
// when the advertisement wrapper starts. Never written in code.
class KeyServiceManager {
public:
    static inline std::string AD_MAX_INTER_KEY;
    static inline std::string AD_MAX_REWARDED_KEY;
    static inline std::string AD_MAX_BANNER_KEY;
    static inline std::string AD_MAX_OPENAPP_KEY;
    static inline std::string AD_MAX_SDK_KEY;

    static void Configure(const AdsConfig& config);
};
