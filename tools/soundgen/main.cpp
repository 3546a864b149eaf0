/*
 * Generates all the sounds in memory first, then writes each to the output folder under its own
 * name and prints its length and rate. The folder is created before any synthesis, so a bad path
 * fails early.
 */
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "Effects.h"
#include "Music.h"
#include "TrapSounds.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || argv[1][0] == '-'))) {
        std::cerr << "usage: soundgen [OUTPUT_FOLDER]\n"
                     "Writes every game sound as a WAV file into OUTPUT_FOLDER\n"
                     "(default: assets/resources/Sounds, relative to the current folder).\n";
        // Asking for help is a success; any other unknown option or an extra argument exits with
        // 2.
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    const std::filesystem::path folder = argc == 2 ? argv[1] : "assets/resources/Sounds";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "soundgen: cannot create " << folder.string() << ": " << error.message()
                  << "\n";
        return 1;
    }
    std::vector<GeneratedSound> sounds = MakeEffects();
    sounds.push_back(MakeBackgroundMusic());
    for (GeneratedSound& trap : MakeTrapSounds()) sounds.push_back(std::move(trap));
    for (const GeneratedSound& sound : sounds) {
        std::filesystem::path path = folder / (sound.name + ".wav");
        // The first failure ends the run; files already written stay in place.
        if (!WavWriter::Write(path, sound.samples, sound.rate)) return 1;
        std::printf("%-18s %6.3f s  %5d Hz\n", sound.name.c_str(), sound.seconds(), sound.rate);
    }
    return 0;
}
