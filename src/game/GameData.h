#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/SinglentonKestrin.h"
#include "game/StuntInfo.h"

// The player's coins and the stunt catalogue.
class GameData : public SinglentonKestrin<GameData> {
public:
    static constexpr int outfitItemsPropertiesCount = 4;
    static constexpr std::array<const char*, outfitItemsPropertiesCount>
        outfitItemsPropertiesNames = {"bulletProtection", "protection", "weight", "agility"};

    // Coins. Reading always reads the store (another component may have written it);
    // writing stores and saves at once.
    int money();
    void setMoney(int value);

    // Runs `change` and saves once at its end, however many saving setters (setMoney, level
    // keys, purchases) it calls: a game action that changes several values lands in one
    // write, so a kill between two of them cannot pay coins without what they paid for.
    // Returns whether the save succeeded.
    static bool ChangeTogether(const std::function<void()>& change);

    // `money` as a plain decimal number.
    std::string GetFormatedMoneyText();

    // The catalogue itself: callers see and change the same entries.
    static std::vector<StuntInfo>& GetStuntsInfo();
    // Walks the catalogue and changes nothing.
    void LoadStuntsInfo();
    // The first entry with that technical name, or null.
    static StuntInfo* GetStunt(const std::string& technicalName);

    int _money = 0;
    int _gameplayCount = 0;  // wins in this run of the game; not saved
    bool _isShowDialogRating = false;

    static constexpr const char* moneyKey = "money";
    static constexpr int defaultMoney = 1000;
};
