#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Paths and identifiers of the installed game.
class FUtils : public Component {
public:
    static FUtils* instance() { return instance_.get(); }

    // The persistent data folder followed by "/".
    static std::string DATA_PATH();
    static std::string BUNDLE_ID();
    static bool FileExists(const std::string& path);
    void Initialize() {}

    // Address of the ad configuration server; a designer setting, empty when unused.
    std::string SERVER_URL;

    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        v("SERVER_URL", SERVER_URL);
    }

private:
    static inline Ref<FUtils> instance_;
};
