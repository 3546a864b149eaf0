#pragma once

#include <string>
#include <vector>

#include "combat/IKAnchorConfiguration.h"

// A grip: where every hand target goes, entry i for anchor i.
struct IKAnchorsPose {
    std::string poseName = "default";
    std::vector<IKAnchorConfiguration> configuration;

    template <class V>
    void Fields(V& v) {
        v("poseName", poseName);
        v("configuration", configuration);
    }
};
