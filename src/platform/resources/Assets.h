#pragma once

#include <filesystem>
#include <string>

// Where the game's data lives: assets/ with scenes/, resources/, clips/, sprites/ and so on.
class Assets {
public:
    static const std::filesystem::path& root() { return root_; }
    static void setRoot(std::filesystem::path root) { root_ = std::move(root); }
    static std::filesystem::path Path(const std::string& relative) { return root_ / relative; }

private:
    static inline std::filesystem::path root_ = "assets";
};
