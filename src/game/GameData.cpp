/*
 * Keeps the coin balance in the preference store and the stunt catalogue in memory. A balance read
 * goes to the store, and a write asks for a save at once, which ChangeTogether can group with
 * others. The catalogue is built on first request and then shared by its callers, so changes made
 * to an entry last until the process ends.
 */
#include "game/GameData.h"

#include "platform/storage/PlayerPrefs.h"

namespace {

std::vector<StuntInfo> BuildCatalogue() {
    struct Entry {
        const char* technical;
        const char* shown;
        int price;
    };
    const Entry entries[] = {
        {"stunt_flip_0", "Flip", 300},
        {"stunt_stretch_0", "Stretch", 750},
        {"stunt_star_0", "Star", 9000},
        {"stunt_half_0", "Half", 1200},
        {"stunt_caterpillar_0", "Caterpillar", 1200},
        {"stunt_ninja_0", "Ninja", 1500},
        {"stunt_parachute_0", "Parachute 1", 1500},
        {"stunt_parachute_1", "Parachute 2", 1500},
        {"stunt_rock_0", "Rock 1", 2500},
        {"stunt_rock_1", "Rock 2", 2500},
        {"stunt_solider_0", "Solider 1", 3000},
        {"stunt_solider_1", "Solider 2", 3000},
        {"stunt_student_0", "Student 1", 2500},
        {"stunt_student_1", "Student 2", 2500},
        {"stunt_stunned_0", "Stunned", 120000},
        {"stunt_superman_0", "Superman", 7000},
        {"stunt_twine_0", "Twine 0", 3000},
        {"stunt_yoga_0", "Yoga", 3000},
        {"", "", 0},
    };
    std::vector<StuntInfo> catalogue;
    // Every entry starts as `none`; a purchase state is set later, through the entries that
    // GetStuntsInfo and GetStunt hand out.
    for (const Entry& e : entries)
        catalogue.push_back({e.technical, e.shown, "", e.price, StuntPurchaseState::none});
    return catalogue;
}

}  // namespace

int GameData::money() {
    // Without a stored balance this gives 1000 and stores nothing. The field is only as fresh as
    // the last call.
    _money = PlayerPrefs::GetInt(moneyKey, defaultMoney);
    return _money;
}

void GameData::setMoney(int value) {
    _money = value;
    PlayerPrefs::SetInt(moneyKey, value);
    PlayerPrefs::Save();
}

bool GameData::ChangeTogether(const std::function<void()>& change) {
    return PlayerPrefs::SaveTogether(change);
}

std::string GameData::GetFormatedMoneyText() { return std::to_string(money()); }

std::vector<StuntInfo>& GameData::GetStuntsInfo() {
    static std::vector<StuntInfo> stuntsInfo = BuildCatalogue();
    return stuntsInfo;
}

void GameData::LoadStuntsInfo() {
    for (StuntInfo& stunt : GetStuntsInfo()) (void)stunt;
}

StuntInfo* GameData::GetStunt(const std::string& technicalName) {
    // Whole names are compared: "stunt_rock_1" finds the entry priced 2500, "stunt_rock" finds
    // none.
    for (StuntInfo& stunt : GetStuntsInfo())
        if (stunt.technicalStuntName == technicalName) return &stunt;
    return nullptr;
}
