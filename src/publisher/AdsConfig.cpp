/*
 * Loads the advertisement settings from a JSON file in the data folder, checks the fields it
 * knows, and writes out the defaults when there is no usable file. Load reads the text and hands
 * it to FromJson, which runs one FieldReader over the top object and another over each nested
 * section. A missing field keeps its default, while a single bad one refuses the whole file.
 * ToJson lays out the same keys that FromJson reads, so a new setting belongs in both.
 */
#include "publisher/AdsConfig.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <optional>

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonFile.h"

namespace {

using nlohmann::json;

constexpr float kLongestGate = 3600.0f;
constexpr float kLongestLoad = 60.0f;
constexpr int kMostFailedLoads = 1000;

// Takes exactly 16 digits in either letter case. The cast matters because isxdigit is undefined
// for a negative char, which a non-ASCII byte can be.
bool IsHexKey(const std::string& key) {
    if (key.size() != 16) return false;
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Reads the fields of one JSON object, each checked; the first fault is kept.
class FieldReader {
public:
    // Keeps a reference to `object`, so the parsed document must outlive the reader. The prefix
    // only serves the messages: "keys." and "banner" are reported as "keys.banner".
    FieldReader(const json& object, std::string prefix) : object_(object), prefix_(prefix) {}

    // Like the other readers here, leaves `*out` as it was when the field is missing or faulty,
    // which is how defaults survive.
    void Bool(const char* name, bool* out) {
        const json* value = Find(name);
        if (!value) return;
        if (!value->is_boolean()) return Fail(name, "must be true or false");
        *out = value->get<bool>();
    }
    void Number(const char* name, float lowest, float highest, float* out) {
        const json* value = Find(name);
        if (!value) return;
        if (!value->is_number()) return Fail(name, "must be a number");
        double number = value->get<double>();
        // Both ends of the range are allowed, and the test is made on the double, before narrowing
        // to float.
        if (!std::isfinite(number) || number < lowest || number > highest)
            return Fail(name, "must be between " + Text(lowest) + " and " + Text(highest));
        *out = static_cast<float>(number);
    }
    void Int(const char* name, int lowest, int highest, int* out) {
        const json* value = Find(name);
        if (!value) return;
        if (!value->is_number_integer()) return Fail(name, "must be a whole number");
        // Read wider than int so that a large value is refused instead of cut down: 4294967297
        // would turn into 1 in 32 bits and pass.
        long long number = value->get<long long>();
        if (number < lowest || number > highest)
            return Fail(name, "must be between " + std::to_string(lowest) + " and " +
                                  std::to_string(highest));
        *out = static_cast<int>(number);
    }
    // `check` says what a non-empty value must look like; null accepts any text.
    void String(const char* name, std::string* out, bool allowEmpty = true,
                bool (*check)(const std::string&) = nullptr, const char* checkText = "") {
        const json* value = Find(name);
        if (!value) return;
        if (!value->is_string()) return Fail(name, "must be a text");
        std::string text = value->get<std::string>();
        if (text.empty() && !allowEmpty) return Fail(name, "must not be empty");
        // An empty text skips the check, so where empty is allowed a key may be left blank but not
        // half filled.
        if (!text.empty() && check && !check(text)) return Fail(name, checkText);
        *out = std::move(text);
    }
    // Gives null both for a missing section and for one of the wrong type, but only the second
    // records a fault. Callers can skip the section either way and rely on the final ok().
    const json* Object(const char* name) {
        const json* value = Find(name);
        if (value && !value->is_object()) {
            Fail(name, "must be an object");
            return nullptr;
        }
        return value;
    }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Carries a section's fault up to the outer reader unless that already holds an earlier one.
    // Without this call a bad nested field would go unnoticed.
    void Take(const FieldReader& inner) {
        if (ok() && !inner.ok()) error_ = inner.error_;
    }

private:
    // The pointer leads into the document itself. A field set to JSON null is found, and then
    // fails its type check instead of counting as missing.
    const json* Find(const char* name) const {
        auto it = object_.find(name);
        return it == object_.end() ? nullptr : &*it;
    }
    void Fail(const char* name, const std::string& why) {
        if (ok()) error_ = "\"" + prefix_ + name + "\" " + why;
    }
    // Trims the six decimals of to_string: 3600 comes as "3600.000000", is cut to "3600." and ends
    // as "3600". The point stops the trimming, so zeros of the whole part stay.
    static std::string Text(float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }

    const json& object_;
    std::string prefix_;
    std::string error_;
};

}  // namespace

std::filesystem::path AdsConfig::FilePath() {
    return DataFolder::Path() / fileName;
}

bool AdsConfig::FromJson(const std::string& text, AdsConfig* out, std::string* error) {
    // With exceptions turned off, broken JSON comes back as a discarded value.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        *error = "not a JSON object";
        return false;
    }
    // Filled separately and moved to `*out` only at the end, so a refused file leaves the caller's
    // settings untouched. Load counts on this when it writes the defaults afterwards.
    AdsConfig config;
    FieldReader top(document, "");
    // A file without a version passes as the current one; a newer version than this code knows is
    // refused.
    int version = formatVersion;
    top.Int("version", 1, formatVersion, &version);
    top.Bool("providerEnabled", &config.providerEnabled);
    top.Bool("interstitialsEnabled", &config.interstitialsEnabled);
    top.Number("interstitialGateSeconds", 0.0f, kLongestGate, &config.interstitialGateSeconds);
    if (const json* placements = top.Object("placements")) {
        FieldReader p(*placements, "placements.");
        p.String("interstitial", &config.interstitialPlacement, false);
        p.String("skipLevel", &config.skipLevelPlacement, false);
        p.String("coinsReward", &config.coinsRewardPlacement, false);
        top.Take(p);
    }
    if (const json* keys = top.Object("keys")) {
        FieldReader k(*keys, "keys.");
        const char* hex = "must be 16 hexadecimal digits";
        k.String("interstitial", &config.interstitialKey, true, IsHexKey, hex);
        k.String("rewarded", &config.rewardedKey, true, IsHexKey, hex);
        k.String("banner", &config.bannerKey, true, IsHexKey, hex);
        k.String("openApp", &config.openAppKey, true, IsHexKey, hex);
        // Checked by length alone. The lambda captures nothing, so it converts to the plain
        // function pointer that String takes.
        k.String(
            "service", &config.serviceKey, true,
            [](const std::string& key) { return key.size() == 86; }, "must be 86 characters");
        top.Take(k);
    }
    if (const json* house = top.Object("house")) {
        FieldReader h(*house, "house.");
        h.Number("loadSeconds", 0.0f, kLongestLoad, &config.houseLoadSeconds);
        h.Int("failedLoads", 0, kMostFailedLoads, &config.houseFailedLoads);
        top.Take(h);
    }
    top.String("ratePageUrl", &config.ratePageUrl);
    top.String("storeLinkUrl", &config.storeLinkUrl);
    top.String("shareText", &config.shareText);
    // Reading goes on after a fault, so the message names the first one in the order of the calls
    // above, not in the order of the file.
    if (!top.ok()) {
        *error = top.error();
        return false;
    }
    *out = std::move(config);
    return true;
}

std::string AdsConfig::ToJson() const {
    // Nested lists whose elements are all pairs starting with a text become JSON objects, not
    // arrays.
    json document = {
        {"version", formatVersion},
        {"providerEnabled", providerEnabled},
        {"interstitialsEnabled", interstitialsEnabled},
        {"interstitialGateSeconds", interstitialGateSeconds},
        {"placements",
         {{"interstitial", interstitialPlacement},
          {"skipLevel", skipLevelPlacement},
          {"coinsReward", coinsRewardPlacement}}},
        {"keys",
         {{"interstitial", interstitialKey},
          {"rewarded", rewardedKey},
          {"banner", bannerKey},
          {"openApp", openAppKey},
          {"service", serviceKey}}},
        {"house", {{"loadSeconds", houseLoadSeconds}, {"failedLoads", houseFailedLoads}}},
        {"ratePageUrl", ratePageUrl},
        {"storeLinkUrl", storeLinkUrl},
        {"shareText", shareText},
    };
    return document.dump(2) + "\n";
}

AdsConfig AdsConfig::Load() {
    const std::filesystem::path path = FilePath();
    AdsConfig config;
    std::string error;
    std::optional<std::string> text = AtomicFile::Read(path, &error);
    std::error_code ec;
    // Tells a file that is there but could not be read from one that does not exist; only the
    // first has to be moved away.
    if (!text && std::filesystem::exists(path, ec)) {
        // If the file cannot be moved, the defaults are used for this run and nothing is written,
        // so the user's file is not overwritten.
        if (!JsonFile::SetAside(path, "AdsConfig", error)) return config;
    } else if (text) {
        if (FromJson(*text, &config, &error)) return config;
        if (!JsonFile::SetAside(path, "AdsConfig", error)) return config;
    }
    // First start, or the broken file is out of the way: the defaults go on disk so that
    // there is a file to edit.
    if (!AtomicFile::Write(path, config.ToJson(), &error))
        Log::Error("AdsConfig: cannot write " + path.string() + " (" + error + ")");
    // A failed write is only logged; the caller still gets usable defaults.
    return config;
}
