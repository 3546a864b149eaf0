#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Analytics and remote configuration, both on this machine. Events go as one JSON line each
// to `events.jsonl` in the data folder (the file is rotated to `events.1.jsonl` past 1 MB);
// nothing leaves the machine. The remote configuration is `remote-config.json` in the data
// folder when present: read on the first frame, applied on the frame after.
class ZEB_FA : public Component {
public:
    static constexpr const char* eventsFileName = "events.jsonl";
    static constexpr const char* rotatedEventsFileName = "events.1.jsonl";
    static constexpr const char* remoteConfigFileName = "remote-config.json";
    static constexpr std::uintmax_t eventsFileLimit = 1024 * 1024;
    static constexpr float longestTimeShowAd = 3600.0f;

    // The first one made; null when there is none (the bridge makes it).
    static ZEB_FA* instance();

    // Appends {"time", "event", "params"} to the events file; a write that fails is logged.
    void LogEvent(const std::string& eventName, const nlohmann::json& parameters = {});
    // The remote value of `key` as text; empty when the file has none.
    std::string GetData(const std::string& key) const;

    // "game_time_show_ad": seconds from 0 to longestTimeShowAd, written in full.
    static bool ParseTimeShowAd(const std::string& text, float* seconds);
    // A version "M", "M.m" or "M.m.p" (each part 0 to 99) as one comparable number.
    static bool ParseVersion(const std::string& text, float* number);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Fetch();
    void ApplyFetchedValues();
    static std::filesystem::path EventsPath();

    std::map<std::string, std::string> values_;
    bool fetchDone_ = false;

    static inline Ref<ZEB_FA> instance_;
};
