#pragma once

#include <string>

#include "publisher/AdFormat.h"

// What an advertisement provider reports. A report may come at any moment (from the
// provider's own frame, or inside a Show call); the listener only records it and acts on the
// next frame.
class IAdProviderListener {
public:
    virtual ~IAdProviderListener() = default;
    virtual void OnAdLoaded(AdFormat format) = 0;
    virtual void OnAdLoadFailed(AdFormat format, const std::string& reason) = 0;
    virtual void OnAdDisplayFailed(AdFormat format) = 0;
    virtual void OnAdHidden(AdFormat format) = 0;
    virtual void OnRewardReceived() = 0;
};
