#pragma once

#include <filesystem>
#include <string>

// The advertisement settings of this machine, kept in `ads.json` in the data folder: written
// from the defaults below on first start, checked field by field on load, and set aside like
// any other broken save (the defaults are then used and written afresh).
//
// The ad-unit identifiers and the service key are settings, never code: the built-in house
// provider needs none, so they are empty unless someone fills them in.
struct AdsConfig {
    static constexpr const char* fileName = "ads.json";
    static constexpr int formatVersion = 1;

    bool providerEnabled = true;
    bool interstitialsEnabled = true;
    // The least real seconds between two interstitials when "TimeShowAds" holds nothing.
    float interstitialGateSeconds = 45.0f;

    std::string interstitialPlacement = "between_screens";
    std::string skipLevelPlacement = "skipLevel";
    std::string coinsRewardPlacement = "coinsReward";

    // 16 hexadecimal digits each, or empty.
    std::string interstitialKey;
    std::string rewardedKey;
    std::string bannerKey;
    std::string openAppKey;
    // 86 characters, or empty.
    std::string serviceKey;

    // How long a house card takes to "load", and how many loads in a row fail first (to see
    // the retries at work).
    float houseLoadSeconds = 1.0f;
    int houseFailedLoads = 0;

    // Opened in the system's browser; placeholders until the game has a page.
    std::string ratePageUrl = "https://example.org/stickfall/rate";
    std::string storeLinkUrl = "https://example.org/stickfall";
    std::string shareText = "Stickfall: launch a ragdoll stick figure through parkour levels.";

    static std::filesystem::path FilePath();
    // The settings of the data folder; any problem is logged and leaves the defaults.
    static AdsConfig Load();

    // Fills `out` from the text of a file; false with `error` naming the field when a value has the
    // wrong type or is out of range. Missing fields keep their defaults.
    static bool FromJson(const std::string& text, AdsConfig* out, std::string* error);
    std::string ToJson() const;
};
