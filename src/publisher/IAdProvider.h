#pragma once

#include <string>

#include "publisher/AdFormat.h"

class IAdProviderListener;

// A source of interstitial and rewarded advertisements. It loads one advertisement of each
// format at a time and reports through its listener.
class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    virtual void SetListener(IAdProviderListener* listener) = 0;
    // Starts loading unless one is loaded or loading already.
    virtual void Load(AdFormat format) = 0;
    virtual bool IsLoaded(AdFormat format) const = 0;
    // Shows the loaded advertisement (it is then no longer loaded); with none loaded the
    // provider reports a display failure.
    virtual void Show(AdFormat format, const std::string& placement) = 0;
};
