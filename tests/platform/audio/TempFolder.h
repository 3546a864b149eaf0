/*
 * Gives a test a private directory on disk, created by the constructor and deleted with its
 * contents by the destructor.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at once, the counter separates folders
        // within one.
        path_ = std::filesystem::temp_directory_path() /
                ("stickfall-audio-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code, remove_all reports failure without throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};
