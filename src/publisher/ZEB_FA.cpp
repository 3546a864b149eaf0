/*
 * Appends events to a local file, and reads a local settings file once to set the interstitial
 * gate and the newest known version. Start records the session and fetches the settings into a
 * table of texts; a fetch that ends well raises a flag, and Update then applies the table a single
 * time. The gate reaches ZEB_AD_MAX through the saved settings, not through a direct call.
 */
#include "publisher/ZEB_FA.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "publisher/ZEBBridge.h"
#include "publisher/ZEB_AD_MAX.h"

namespace {

// The text has whole seconds and takes 20 characters for a four-digit year, well within the
// buffer. gmtime_r fills the local struct instead of one shared by the whole process.
std::string UtcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// A whole text as a finite float; "12abc", "" and "nan" are refused.
bool WholeFloat(const std::string& text, float* out) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and skips no blanks, so " 5" is refused too. It does accept
    // "inf", which the finite check then turns away.
    auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || rest != end || !std::isfinite(value)) return false;
    *out = value;
    return true;
}

}  // namespace

ZEB_FA* ZEB_FA::instance() {
    return instance_.get();
}

void ZEB_FA::Awake() {
    if (instance_ && instance_.get() != this) {
        Destroy(this);
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

void ZEB_FA::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

std::filesystem::path ZEB_FA::EventsPath() {
    return DataFolder::Path() / eventsFileName;
}

void ZEB_FA::LogEvent(const std::string& eventName, const nlohmann::json& parameters) {
    nlohmann::json line = {{"time", UtcNow()}, {"event", eventName}};
    // The default argument is a JSON null; it becomes an empty object, as does any other value
    // without named members, so readers find the same shape on each line.
    line["params"] = parameters.is_object() ? parameters : nlohmann::json::object();
    std::string text;
    try {
        // dump throws on text that is not valid UTF-8. The event is then dropped before the file
        // is touched, and the caller notices nothing.
        text = line.dump() + "\n";
    } catch (const nlohmann::json::exception& e) {
        Log::Error("ZEB_FA: event \"" + eventName + "\" not written (" + e.what() + ")");
        return;
    }
    const std::filesystem::path path = EventsPath();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A missing file sets the error code and skips the rotation. The new line counts as well:
    // 1,048,500 bytes and a line of 100 pass the limit of 1,048,576, so the file is rotated first.
    if (!ec && size + text.size() > eventsFileLimit) {
        // An earlier rotated file is replaced, so at most one is kept. If the rename fails, the
        // event still goes to the end of the current file.
        std::filesystem::rename(path, path.parent_path() / rotatedEventsFileName, ec);
        if (ec) Log::Warning("ZEB_FA: cannot rotate " + path.string() + " (" + ec.message() + ")");
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    // Flushed before the test below; otherwise a failed write of buffered text would show up only
    // as the stream closes, unnoticed.
    out.flush();
    if (!out) Log::Error("ZEB_FA: cannot append to " + path.string());
}

std::string ZEB_FA::GetData(const std::string& key) const {
    // A key stored with an empty text looks the same to the caller as a missing one.
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

bool ZEB_FA::ParseTimeShowAd(const std::string& text, float* seconds) {
    float value = 0.0f;
    // Zero is accepted and in effect removes the wait. On a refusal `*seconds` keeps its old
    // value.
    if (!WholeFloat(text, &value) || value < 0.0f || value > longestTimeShowAd) return false;
    *seconds = value;
    return true;
}

// Each part takes two decimal digits, so numbers compare as versions do: "1.9" gives 10900 and
// "1.10.3" gives 11003. The largest, 999999, is still exact in a float.
bool ZEB_FA::ParseVersion(const std::string& text, float* number) {
    int parts[3] = {0, 0, 0};
    int count = 0;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (count < 3) {
        int part = 0;
        auto [rest, error] = std::from_chars(at, end, part);
        // A part above 99 would spill into the one before it: 1.100 would equal 2.0, both 20000.
        if (error != std::errc() || rest == at || part < 0 || part > 99) return false;
        parts[count++] = part;
        at = rest;
        if (at == end) break;
        if (*at != '.') return false;
        ++at;
    }
    if (at != end) return false;
    *number = static_cast<float>(parts[0] * 10000 + parts[1] * 100 + parts[2]);
    return true;
}

void ZEB_FA::Start() {
    LogEvent("session_start", {{"version", Application::version()}});
    Log::Info("RemoteConfig configured and ready!");
    Fetch();
}

void ZEB_FA::Fetch() {
    Log::Info("Fetching data...");
    const std::filesystem::path path = DataFolder::Path() / remoteConfigFileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // Nothing published on this machine: the defaults stand.
        Log::Info("Fetch completed successfully!");
        Log::Info("Remote data loaded and ready (last fetch time " + UtcNow() + ").");
        // The empty table still goes through Update, where both values count as absent and nothing
        // is stored.
        fetchDone_ = true;
        return;
    }
    std::string error;
    std::optional<std::string> text = AtomicFile::Read(path, &error);
    // With exceptions off, bad JSON gives a discarded value, and a file that cannot be read gives
    // null; one test below catches both.
    nlohmann::json document =
        text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // The flag stays down on this path, so Update applies nothing and values saved by an earlier
    // run remain.
    if (!text || document.is_discarded() || !document.is_object()) {
        Log::Info("Fetch encountered an error.");
        Log::Warning("ZEB_FA: " + path.string() + " is not a JSON object" +
                     (error.empty() ? "" : " (" + error + ")") + "; the defaults stand");
        Log::Info("Fetch failed for unknown reason");
        return;
    }
    Log::Info("Fetch completed successfully!");
    values_.clear();
    for (const auto& [key, value] : document.items()) {
        if (value.is_string())
            values_[key] = value.get<std::string>();
        else if (value.is_number())
            values_[key] = value.dump();
        else
            Log::Warning("ZEB_FA: " + path.string() + ": \"" + key +
                         "\" is neither a text nor a number; ignored");
    }
    Log::Info("Remote data loaded and ready (last fetch time " + UtcNow() + ").");
    fetchDone_ = true;
}

void ZEB_FA::Update() {
    if (!fetchDone_) return;
    fetchDone_ = false;
    ApplyFetchedValues();
}

void ZEB_FA::ApplyFetchedValues() {
    bool changed = false;
    const std::string gate = GetData("game_time_show_ad");
    float seconds = 0.0f;
    // The two settings stand alone: a refused gate does not stop the version below. An absent
    // value is only noted, a malformed one also warns.
    if (!gate.empty() && ParseTimeShowAd(gate, &seconds)) {
        PlayerPrefs::SetFloat(ZEB_AD_MAX::timeShowAdsKey, seconds);
        changed = true;
        Log::Info("Set Time Show Ad: " + gate);
    } else {
        if (!gate.empty())
            Log::Warning("ZEB_FA: \"game_time_show_ad\" is \"" + gate +
                         "\", not a number of seconds from 0 to 3600; the gate stays as it was");
        Log::Info("Set Time Show Ad Fail");
    }
    const std::string newest = GetData("newest_version");
    float version = 0.0f;
    if (!newest.empty() && ParseVersion(newest, &version)) {
        ZEBBridge::setNewestVersion(version);
        changed = true;
        Log::Info("Set NewestVersion: " + newest);
    } else {
        if (!newest.empty())
            Log::Warning("ZEB_FA: \"newest_version\" is \"" + newest +
                         "\", not a version such as 1.2.0; kept the stored one");
        Log::Info("Set NewestVersion Fail");
    }
    // `changed` means a value was accepted, even one equal to the stored one. One save follows
    // instead of one per value.
    if (changed) PlayerPrefs::Save();
}
