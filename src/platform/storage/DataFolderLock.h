#pragma once

#include <filesystem>
#include <string>

// One game at a time writes a data folder: the game holds an OS lock on `stickfall.lock` in
// it for as long as it runs. The lock belongs to the open file, so it ends with the process
// however that ends; a lock file left behind by a crashed game blocks nobody. A game that
// does not get the lock runs without saving (DataFolder::SetSavingAllowed(false)) rather
// than have the last of two writers erase the other's progress. Main thread only.
class DataFolderLock {
public:
    static constexpr const char* fileName = "stickfall.lock";

    // Takes the lock of `folder` for this process, giving up one held on another folder.
    // False when another process holds it (or the lock file cannot be opened); `error` then
    // says which, with the holder's process id when it wrote one.
    static bool Acquire(const std::filesystem::path& folder, std::string* error);

    // Gives the lock up (nothing when none is held).
    static void Release();
};
