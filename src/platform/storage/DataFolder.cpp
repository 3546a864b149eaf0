#include "platform/storage/DataFolder.h"

#include "platform/log/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace {

struct DataFolderState {
    std::filesystem::path override;
    // Only the first failure for a folder is logged; Path() is asked on every load and save.
    std::filesystem::path lastFailed;
    bool savingAllowed = true;
};

DataFolderState& State() {
    static DataFolderState state;
    return state;
}

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // Services and some sandboxes run without HOME; the password database still knows.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return std::filesystem::current_path();
}

std::filesystem::path XdgFolder() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "stickfall";
    return HomeFolder() / ".local" / "share" / "stickfall";
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    DataFolderState& state = State();
    std::filesystem::path folder = state.override.empty() ? XdgFolder() : state.override;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (folder != state.lastFailed) {
            Log::Error("DataFolder: cannot create " + folder.string() + ": " + ec.message());
            state.lastFailed = folder;
        }
    } else if (folder == state.lastFailed) {
        state.lastFailed.clear();
    }
    return folder;
}

void DataFolder::SetOverride(const std::filesystem::path& path) {
    DataFolderState& state = State();
    if (path.empty()) {
        state.override.clear();
        return;
    }
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    std::filesystem::path folder = ec ? path : absolute.lexically_normal();
    // "dir/" and "dir" are the same folder; keep one spelling so paths compare and print alike.
    if (!folder.has_filename() && folder.has_parent_path()) folder = folder.parent_path();
    state.override = folder;
}

void DataFolder::SetSavingAllowed(bool allowed) {
    State().savingAllowed = allowed;
}

bool DataFolder::SavingAllowed() {
    return State().savingAllowed;
}
