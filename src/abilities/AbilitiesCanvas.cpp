/*
 * Lets the player buy, use and step back levels of each ability in props, and keeps the outcome in
 * PlayerPrefs. LoadData fills each ability's progress and values from the saved keys;
 * ClickProperty changes progress, after which SaveData writes it back and UpdatePropertyDrawers
 * redraws it. SaveData also stores one multiplier per ability under its value key. GetUsedValues
 * reads those stored multipliers rather than props, so it sees only what has been saved.
 */
#include "abilities/AbilitiesCanvas.h"

#include <algorithm>
#include <cmath>

#include "abilities/SkillIndicatorState.h"
#include "game/GameData.h"
#include "game/UIFader.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/CanvasManager.h"
#include "ui/DialogWindow.h"

namespace {

constexpr int kLocked = static_cast<int>(SkillIndicatorState::locked);
constexpr int kUnlocked = static_cast<int>(SkillIndicatorState::unlocked);
constexpr int kUsed = static_cast<int>(SkillIndicatorState::used);

// Scans from the top down and gives the highest matching index, or -1 if there is none or the list
// is empty. Callers count on -1, since adding 1 then yields level 0.
int Highest(const std::vector<int>& progress, bool (*match)(int)) {
    for (int i = static_cast<int>(progress.size()) - 1; i >= 0; --i)
        if (match(progress[i])) return i;
    return -1;
}

// The level is zero-based and follows the name directly: "Jump" at level 0 has the key "Jump0".
// Changing a name orphans its saved progress.
std::string LevelKey(const AbilityProperty& prop, int level) {
    return prop.name + std::to_string(level);
}

}  // namespace

// Loading comes first because it sizes the progress lists that the drawers show.
void AbilitiesCanvas::OnEnable() {
    LoadData();
    UpdatePropertyDrawers();
}

void AbilitiesCanvas::FadeAlpha(bool inOrOut, GameObject* targetRoot) {
    UIFader::instance()->Fade(FadeSettings::Screen(targetRoot ? targetRoot : gameObject(), inOrOut,
                                                   UIFader::StandardFadeTime(inOrOut),
                                                   fadeExceptions));
}

void AbilitiesCanvas::Close() {
    if (CanvasManager* hub = CanvasManager::instance()) hub->ActivateAbilitiesCanvas(false);
}

// Spreads the range evenly over the levels: with n = 5, j = 0 gives minValue, j = 2 the midpoint
// and j = 4 maxValue.
float AbilitiesCanvas::LevelValue(int j, int n) {
    // A single level is the plain figure: there is no step to spread the bonus over.
    if (n < 2) return minValue;
    return minValue + (maxValue - minValue) * static_cast<float>(j) / static_cast<float>(n - 1);
}

float AbilitiesCanvas::SafeValue(float stored) {
    // NaN would pass through std::clamp unchanged, so it is caught first; infinities also become
    // minValue, not the nearer bound.
    if (!std::isfinite(stored)) return minValue;
    return std::clamp(stored, minValue, maxValue);
}

void AbilitiesCanvas::LoadData() {
    for (AbilityProperty& prop : props) {
        const int n = prop.levels();
        prop.values.resize(n);
        prop.progress.resize(n, kLocked);
        for (int j = 0; j < n; ++j) prop.values[j] = LevelValue(j, n);
        for (int i = 0; i < n; ++i) {
            const int stored = PlayerPrefs::GetInt(LevelKey(prop, i), kLocked);
            // A stored number outside the known states counts as locked.
            prop.progress[i] = stored >= kLocked && stored <= kUsed ? stored : kLocked;
        }
        prop.currentUsedValue = PlayerPrefs::GetFloat(prop.name + valueKeySuffix, minValue);
    }
}

void AbilitiesCanvas::SaveData() {
    for (const AbilityProperty& prop : props) {
        for (int i = 0; i < static_cast<int>(prop.progress.size()); ++i)
            PlayerPrefs::SetInt(LevelKey(prop, i), prop.progress[i]);
        // With no level in use this falls back to level 0, whose value is minValue, so the ability
        // has no bonus.
        const int used = std::max(GetUsed(prop.progress), 0);
        const float value =
            used < static_cast<int>(prop.values.size()) ? prop.values[used] : minValue;
        PlayerPrefs::SetFloat(prop.name + valueKeySuffix, value);
    }
    PlayerPrefs::Save();
}

void AbilitiesCanvas::UpdatePropertyDrawers() {
    if (moneyText) moneyText->setText(std::to_string(GameData::instance()->money()));
    for (const AbilityProperty& prop : props) {
        if (!prop.propertyDrawer) continue;
        prop.propertyDrawer->ShowProgress(prop.progress);
        const int n = prop.levels();
        if (n == 0) {
            prop.propertyDrawer->SetPrice("MAX");
            continue;
        }
        // Prices the first level not yet owned, even if owned ones are switched off. With three
        // levels, a = -1 shows prices[0], while a = 2 clamps b to 2, and b == a means "MAX".
        const int a = GetUsedOrUnlocked(prop.progress);
        const int b = std::clamp(a + 1, 0, n - 1);
        prop.propertyDrawer->SetPrice(b == a ? "MAX" : std::to_string(prop.prices[b]));
    }
}

// Stepping down turns the highest used level to unlocked, so it stays owned. Stepping up reuses an
// owned level for free and charges only beyond those: from used, unlocked, locked, the first step
// up costs nothing and the second costs prices[2]. The pointer must be into props, as SaveData
// writes only those.
void AbilitiesCanvas::ClickProperty(AbilityProperty* prop, int dir) {
    if (prop) {
        const int n = static_cast<int>(prop->progress.size());
        const int used = GetUsed(prop->progress);
        if (dir == -1 && used >= 0) {
            prop->progress[used] = kUnlocked;
        } else if (dir == 1 && used + 1 < n) {
            const int next = used + 1;
            if (used < GetUsedOrUnlocked(prop->progress)) {
                prop->progress[next] = kUsed;
            } else {
                GameData* data = GameData::instance();
                const int money = data->money();
                const int price = prop->prices[next];
                if (money < price) {
                    if (DialogWindow* window = DialogWindow::instance())
                        window->ShowDefaultNotification(noMoneyText, "OK", [] {});
                    else
                        Log::Warning("AbilitiesCanvas: no dialog window for \"" +
                                     std::string(noMoneyText) + "\"");
                } else {
                    // The level and the coins it cost reach the file in one save.
                    GameData::ChangeTogether([&] {
                        // Must precede SaveData, which reads progress.
                        prop->progress[next] = kUsed;
                        data->setMoney(money - price);
                        SaveData();
                    });
                    Log::Info("AbilitiesCanvas: \"" + prop->name + "\" level " +
                              std::to_string(next + 1) + " bought for " + std::to_string(price));
                }
            }
        }
    }
    SaveData();
    UpdatePropertyDrawers();
}

std::map<std::string, float> AbilitiesCanvas::GetUsedValues() {
    std::map<std::string, float> values;
    for (const AbilityProperty& prop : props) {
        const float stored = PlayerPrefs::GetFloat(prop.name + valueKeySuffix, minValue);
        const float safe = SafeValue(stored);
        // NaN differs from every number, so it is reported here too.
        if (safe != stored)
            Log::Warning("AbilitiesCanvas: saved \"" + prop.name + valueKeySuffix + "\" " +
                         std::to_string(stored) + " is outside [1, 1.25]; using " +
                         std::to_string(safe));
        values[prop.name] = safe;
    }
    return values;
}

// Returns a pointer into props, so edits through it reach SaveData; null if no name matches.
AbilityProperty* AbilitiesCanvas::GetAbilityProperty(const std::string& name) {
    for (AbilityProperty& prop : props)
        if (prop.name == name) return &prop;
    return nullptr;
}

int AbilitiesCanvas::GetUsed(const std::vector<int>& progress) {
    return Highest(progress, [](int s) { return s == kUsed; });
}

int AbilitiesCanvas::GetUnlocked(const std::vector<int>& progress) {
    return Highest(progress, [](int s) { return s == kUnlocked; });
}

// Gives the highest owned level, whether in use or not.
int AbilitiesCanvas::GetUsedOrUnlocked(const std::vector<int>& progress) {
    return Highest(progress, [](int s) { return s != kLocked; });
}
