/*
 * Opens the configured pages in the browser and puts the share text on the clipboard, using what
 * the last Configure call left.
 */
#include "publisher/ZEB_SO.h"

#include "platform/core/GameObject.h"
#include "platform/render/SystemShell.h"

ZEB_SO* ZEB_SO::instance() {
    return instance_.get();
}

void ZEB_SO::Awake() {
    if (instance_ && instance_.get() != this) {
        Destroy(this);
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
    // Defaults fill the texts until real settings arrive; a Configure call made before Awake would
    // be overwritten here.
    Configure(AdsConfig{});
}

void ZEB_SO::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void ZEB_SO::Configure(const AdsConfig& config) {
    ratePageUrl_ = config.ratePageUrl;
    storeLinkUrl_ = config.storeLinkUrl;
    shareText_ = config.shareText;
}

void ZEB_SO::Rate() {
    SystemShell::OpenURL(ratePageUrl_);
}

void ZEB_SO::OpenStoreLink() {
    SystemShell::OpenURL(storeLinkUrl_);
}

void ZEB_SO::Share() {
    StartRoutine(ShareAtEndOfFrame());
}

Routine ZEB_SO::ShareAtEndOfFrame() {
    // The text is read after the wait.
    co_await EndOfFrame();
    SystemShell::SetClipboardText(shareText_);
}
