#pragma once

#include <filesystem>

#include "platform/core/Event.h"

// Where the player's saves and settings live: `$XDG_DATA_HOME/stickfall/`, or
// `$HOME/.local/share/stickfall/` when XDG_DATA_HOME is unset, empty or relative. The
// `--data-dir` flag and the tests point it elsewhere with SetOverride. Main thread only.
class DataFolder {
public:
    // The folder, created (with its parents) when missing. A folder that cannot be created is
    // logged once and still returned, so the save that follows fails with its own reason.
    static std::filesystem::path Path();

    // Uses `path` instead of the XDG folder from now on; an empty path goes back to the XDG
    // folder. A relative path is made absolute against the current folder at once. Files
    // already loaded stay where they are until reloaded (PlayerPrefs::Reload).
    static void SetOverride(const std::filesystem::path& path);

    // Whether this game may write the folder. False while another game holds it
    // (DataFolderLock): PlayerPrefs, SaveFile and broken-file moves then leave every file as
    // it is, and play goes on in memory.
    static void SetSavingAllowed(bool allowed);
    static bool SavingAllowed();

    // Raised with the folder whenever a save into it fails (PlayerPrefs, SaveFile), so the
    // game can tell the player that progress is kept only while it runs.
    static Event<std::filesystem::path>& saveFailed() { return saveFailed_; }
    static void ReportSaveFailed() { saveFailed_.Invoke(Path()); }

private:
    static inline Event<std::filesystem::path> saveFailed_;
};
