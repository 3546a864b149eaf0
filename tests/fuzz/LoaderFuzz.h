#pragma once

#include <string>
#include <string_view>
#include <vector>

// The fuzz entry of every loader of files a player or the internet can hand the game: each
// takes the bytes of one file, feeds them to the loader through its public entry point as the
// game would and returns whether the loader accepted them. A bad input must give false and a
// logged error, never a crash or a hang. The libFuzzer programs (main/FuzzMain.cpp) and the
// regression test of the normal suite call the same functions.
class LoaderFuzz {
public:
    using Entry = bool (*)(std::string_view input);
    struct Target {
        std::string name;  // also the folder of its inputs under seeds/ and regressions/
        Entry run = nullptr;
    };

    static const std::vector<Target>& Targets();
    static const Target* Find(std::string_view name);

    static bool Scene(std::string_view input);
    static bool Prefab(std::string_view input);
    static bool AnimationClip(std::string_view input);
    static bool AnimatorController(std::string_view input);
    static bool VectorSprite(std::string_view input);
    static bool Layers(std::string_view input);
    static bool BuildList(std::string_view input);
    static bool Replay(std::string_view input);
    static bool Prefs(std::string_view input);
    static bool SaveFile(std::string_view input);
    // The level editor's worlds: `worlds.json` read record by record and saved back, and a
    // world file given to --import-world.
    static bool WorldList(std::string_view input);
    static bool WorldImport(std::string_view input);
};
