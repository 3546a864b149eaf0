#pragma once

#include "shop/StuntShopManager.h"

// The stunt shop of the editor's test play. Whoever tests a world has built it and knows the
// game, so the shop's first-visit drag lesson never shows here.
class EditorStuntShopManager : public StuntShopManager {
public:
    void ActiveTut(bool check) override;
};
