#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

// A folder of its own for one test, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes `content` to `relative` inside the folder (creating folders) and returns the path.
    std::filesystem::path Write(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path path_;
};

// A fresh headless engine for each test: the game's assets, empty world, clocks at zero,
// saves in a temporary folder. Frames are 1/60 s unless told otherwise.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `frames` frames of `seconds` each.
    void Step(int frames = 1, double seconds = 1.0 / 60.0);
    // Runs frames until `seconds` of real time have passed.
    void RunFor(double seconds, double frame = 1.0 / 60.0);

    // From here on the game's assets, with some scenes replaced by the given file contents
    // ("menu" -> JSON text): for tests of lower layers whose component types cannot load the
    // shipped scene.
    void UseSceneStandIns(const std::map<std::string, std::string>& scenes);

    TempFolder saves;

private:
    std::unique_ptr<TempFolder> standInAssets_;
};
