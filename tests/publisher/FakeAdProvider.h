#pragma once

#include <array>
#include <string>
#include <vector>

#include "publisher/IAdProvider.h"
#include "publisher/IAdProviderListener.h"

// A provider the test drives by hand: loads finish or fail when the test says, and the
// reports of a shown advertisement are sent when the test says.
class FakeAdProvider : public IAdProvider {
public:
    void SetListener(IAdProviderListener* l) override { listener = l; }
    void Load(AdFormat format) override {
        loadRequests[Index(format)] += 1;
        loading[Index(format)] = true;
    }
    bool IsLoaded(AdFormat format) const override { return loaded[Index(format)]; }
    void Show(AdFormat format, const std::string& placement) override {
        loaded[Index(format)] = false;
        shown.push_back(placement);
    }

    void FinishLoad(AdFormat format, bool ok) {
        loading[Index(format)] = false;
        loaded[Index(format)] = ok;
        if (!listener) return;
        if (ok)
            listener->OnAdLoaded(format);
        else
            listener->OnAdLoadFailed(format, "test");
    }
    int Loads(AdFormat format) const { return loadRequests[Index(format)]; }

    IAdProviderListener* listener = nullptr;
    std::array<bool, 2> loaded{};
    std::array<bool, 2> loading{};
    std::array<int, 2> loadRequests{};
    std::vector<std::string> shown;

private:
    static int Index(AdFormat format) { return static_cast<int>(format); }
};
