#pragma once

// The coin roll on the random-coins panel, as the heads-up display's rewarded button pays it:
// called once the rewarded advertisement was watched to the end.
class IRandomCoinsReward {
public:
    virtual ~IRandomCoinsReward() = default;
    virtual void GetCoinsValue() = 0;
};
