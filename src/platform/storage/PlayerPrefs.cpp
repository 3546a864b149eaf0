/*
 * Keeps typed values in one map in memory and mirrors that map to a JSON file. Code that needs the
 * values goes through Loaded, which reads the file once, has Parse check it and fill the map;
 * getters and setters then work on the map, and Save builds a new document from it for AtomicFile.
 * The state is one static object, so callers share the values, the blocked flag and the batch
 * counter. A file that fails to load leaves the map empty, and if it could not be moved aside
 * either, Save refuses to write until Reload clears the way for another try.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonFile.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <variant>

namespace {

using Value = std::variant<int, float, std::string>;

// Parse accepts exactly this number, so raising it without teaching Parse the old one would get
// existing files set aside as broken.
constexpr int fileVersion = 1;
// A section that Save writes must be listed here, or the next load refuses the file as having an
// unknown entry.
constexpr const char* sectionNames[] = {"ints", "floats", "strings"};

struct PrefsState {
    bool loaded = false;
    // A broken file is in place and could not be moved aside: saving would destroy it.
    bool blocked = false;
    // Open SaveTogether calls, and whether a Save was asked for inside them.
    int batchDepth = 0;
    bool savePending = false;
    // Filled in by Loaded: empty before the first load, and after Reload still the previous path
    // until the next load.
    std::filesystem::path file;
    // One map for all three types, so a key has one type at a time. std::less<> allows lookups by
    // string_view without building a std::string.
    std::map<std::string, Value, std::less<>> values;
};

// Gives the state as it is, without loading; code that needs the values or the path calls Loaded
// instead.
PrefsState& State() {
    static PrefsState state;
    return state;
}

// Written as the shortest decimal that reads back as the same float: 0.1f is "0.1" in the
// file, not "0.10000000149011612".
double ShortestDouble(float value) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // The plain widened value remains the result if the conversion to text fails.
    double out = value;
    if (ec == std::errc()) std::from_chars(text, end, out);
    return out;
}

// Fills `values` from the document or says what is wrong with it.
std::string Parse(const nlohmann::json& document,
                  std::map<std::string, Value, std::less<>>* values) {
    if (!document.is_object()) return "expected an object at the top";
    for (const auto& [name, section] : document.items()) {
        bool known = name == "version";
        for (const char* sectionName : sectionNames) known = known || name == sectionName;
        // A section from a newer game would be lost on the next save.
        if (!known) return "unknown entry \"" + name + "\"";
        // The loops below walk a section as key and value pairs; on an array, items() would hand
        // out indexes as keys.
        if (name != "version" && !section.is_object()) return "\"" + name + "\" is not an object";
    }
    // A version written as 1.0 is refused too, because the parser stores it as a float and not as
    // an integer.
    auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() ||
        version->get<long long>() != fileVersion)
        return "\"version\" is missing or not " + std::to_string(fileVersion);

    // emplace does not overwrite, so a key such as "coins" found under both "ints" and "floats" is
    // reported instead of one type quietly winning.
    auto add = [&](const std::string& key, Value value) -> std::string {
        if (!values->emplace(key, std::move(value)).second)
            return "key \"" + key + "\" appears in more than one section";
        return "";
    };
    if (auto ints = document.find("ints"); ints != document.end()) {
        for (const auto& [key, value] : ints->items()) {
            // Unsigned numbers are compared as unsigned: 18446744073709551615 read as long long
            // would become -1 and pass. 2147483647 fits, 2147483648 does not.
            bool fits = value.is_number_integer() &&
                        (value.is_number_unsigned()
                             ? value.get<unsigned long long>() <=
                                   static_cast<unsigned long long>(std::numeric_limits<int>::max())
                             : value.get<long long>() >= std::numeric_limits<int>::min() &&
                                   value.get<long long>() <= std::numeric_limits<int>::max());
            if (!fits) return "ints \"" + key + "\" is not a 32-bit integer";
            if (std::string e = add(key, value.get<int>()); !e.empty()) return e;
        }
    }
    if (auto floats = document.find("floats"); floats != document.end()) {
        for (const auto& [key, value] : floats->items()) {
            // Beyond this a double rounds to infinity as a float; up to it, to at most
            // FLT_MAX (the shortest text of FLT_MAX reads back as a double a bit above it).
            if (!value.is_number() || !(std::abs(value.get<double>()) < 0x1.ffffffp127))
                return "floats \"" + key + "\" is not a float";
            if (std::string e = add(key, value.get<float>()); !e.empty()) return e;
        }
    }
    if (auto strings = document.find("strings"); strings != document.end()) {
        for (const auto& [key, value] : strings->items()) {
            if (!value.is_string()) return "strings \"" + key + "\" is not a string";
            if (std::string e = add(key, value.get<std::string>()); !e.empty()) return e;
        }
    }
    // Empty means success. After an error `values` may be partly filled, which is why Loaded
    // clears it.
    return "";
}

PrefsState& Loaded() {
    PrefsState& state = State();
    if (state.loaded) return state;
    // Set before reading, so that a missing or broken file is not tried again on every call.
    state.loaded = true;
    state.blocked = false;
    state.values.clear();
    state.file = DataFolder::Path() / "prefs.json";

    nlohmann::json document;
    std::string error;
    switch (JsonFile::Read(state.file, &document, &error)) {
        case JsonFile::ReadStatus::missing:
            return state;
        case JsonFile::ReadStatus::ok:
            error = Parse(document, &state.values);
            break;
        case JsonFile::ReadStatus::broken:
            break;
    }
    // Reached with an error from either the reader or Parse. Entries added before the error are
    // dropped, so play starts from defaults and not from half a file.
    if (!error.empty()) {
        state.values.clear();
        state.blocked = !JsonFile::SetAside(state.file, "PlayerPrefs", error);
    }
    return state;
}

// Stores in memory only. A key that is not UTF-8 is stopped here because Serialize would later
// fail on the whole document, and one bad key would then block the saving of all values.
void Set(std::string_view key, Value value) {
    if (!JsonFile::ValidUtf8(key)) {
        Log::Error("PlayerPrefs: key \"" + std::string(key) + "\" is not UTF-8; not stored");
        return;
    }
    auto& values = Loaded().values;
    if (auto it = values.find(key); it != values.end())
        it->second = std::move(value);
    else
        values.emplace(std::string(key), std::move(value));
}

// Null when the key is absent or holds another type, since get_if checks the type; the getters
// turn both cases into the default. The pointer leads into the map and is good only until that
// entry changes or goes.
template <class T>
const T* Find(std::string_view key) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("PlayerPrefs: float \"" + std::string(key) + "\" is " + std::to_string(value) +
                   ", which cannot be saved; not stored");
        return;
    }
    Set(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (!JsonFile::ValidUtf8(value)) {
        Log::Error("PlayerPrefs: string \"" + std::string(key) + "\" is not UTF-8; not stored");
        return;
    }
    Set(key, std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Loaded().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& values = Loaded().values;
    if (auto it = values.find(key); it != values.end()) values.erase(it);
}

void PlayerPrefs::DeleteAll() {
    Loaded().values.clear();
}

bool PlayerPrefs::Save() {
    PrefsState& state = Loaded();
    // Tested before the other checks, so inside a batch true means only that the save was noted;
    // SaveTogether returns the real outcome.
    if (state.batchDepth > 0) {
        state.savePending = true;
        return true;
    }
    if (!DataFolder::SavingAllowed()) {
        Log::Warning("PlayerPrefs: not saving " + state.file.string() +
                     ": another game is using the data folder");
        DataFolder::ReportSaveFailed();
        return false;
    }
    if (state.blocked) {
        Log::Error("PlayerPrefs: not saving " + state.file.string() +
                   ": the broken file there could not be moved aside");
        DataFolder::ReportSaveFailed();
        return false;
    }
    nlohmann::json document = {{"version", fileVersion},
                               {"ints", nlohmann::json::object()},
                               {"floats", nlohmann::json::object()},
                               {"strings", nlohmann::json::object()}};
    // The type a value holds picks its section, which is how the type survives a save and load:
    // 2.0f goes under "floats" and comes back as a float.
    for (const auto& [key, value] : state.values) {
        if (const int* i = std::get_if<int>(&value)) document["ints"][key] = *i;
        if (const float* f = std::get_if<float>(&value))
            document["floats"][key] = ShortestDouble(*f);
        if (const std::string* s = std::get_if<std::string>(&value)) document["strings"][key] = *s;
    }
    std::string text;
    std::string error;
    // Serialize runs first, so a document that cannot be turned into text never reaches the file.
    if (!JsonFile::Serialize(document, &text, &error) ||
        !AtomicFile::Write(state.file, text, &error)) {
        Log::Error("PlayerPrefs: cannot save " + state.file.string() + ": " + error);
        DataFolder::ReportSaveFailed();
        return false;
    }
    return true;
}

bool PlayerPrefs::SaveTogether(const std::function<void()>& change) {
    PrefsState& state = State();
    ++state.batchDepth;
    change();
    // With one call nested in another, the inner one brings the depth from 2 to 1 and returns
    // true; the outer one brings it to 0 and saves if either asked for it. The depth must be 0 by
    // then, or Save would only note the request again.
    if (--state.batchDepth > 0 || !state.savePending) return true;
    state.savePending = false;
    return Save();
}

// Leaves the batch depth and the pending flag alone, so a SaveTogether that is still open counts
// down correctly.
void PlayerPrefs::Reload() {
    PrefsState& state = State();
    state.loaded = false;
    state.blocked = false;
    state.values.clear();
}

std::filesystem::path PlayerPrefs::FilePath() {
    return Loaded().file;
}
