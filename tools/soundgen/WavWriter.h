#pragma once

#include <filesystem>
#include <vector>

// Writes 16-bit PCM mono WAV files, the format the game's clip loader reads.
class WavWriter {
public:
    // Returns false (and says why on standard error) when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const std::vector<float>& samples,
                      int rate);
};
