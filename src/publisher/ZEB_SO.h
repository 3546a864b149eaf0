#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "publisher/AdsConfig.h"

// The game's page and sharing: the rating page and the store link open in the system's
// browser, sharing puts a text on the clipboard. The addresses and the text are settings of
// ads.json.
class ZEB_SO : public Component {
public:
    // The first one made; null when there is none (the bridge makes it).
    static ZEB_SO* instance();

    void Configure(const AdsConfig& config);

    // The page where the player rates the game.
    void Rate();
    // The page of the game's other games, for the menu's store link.
    void OpenStoreLink();
    // At the end of the frame, copies the share text to the clipboard.
    void Share();

    void Awake() override;
    void OnDestroy() override;

private:
    Routine ShareAtEndOfFrame();

    std::string ratePageUrl_;
    std::string storeLinkUrl_;
    std::string shareText_;

    static inline Ref<ZEB_SO> instance_;
};
