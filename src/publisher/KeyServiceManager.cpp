/*
 * Copies the five key settings into static strings shared by the whole program, replacing earlier
 * values.
 */
#include "publisher/KeyServiceManager.h"

void KeyServiceManager::Configure(const AdsConfig& config) {
    AD_MAX_INTER_KEY = config.interstitialKey;
    AD_MAX_REWARDED_KEY = config.rewardedKey;
    AD_MAX_BANNER_KEY = config.bannerKey;
    AD_MAX_OPENAPP_KEY = config.openAppKey;
    AD_MAX_SDK_KEY = config.serviceKey;
}
