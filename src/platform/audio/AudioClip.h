#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Sound data in the mixer's format: mono float samples in [-1, 1] at AudioClip::sampleRate.
// Mono because the game is flat and pans nothing; a stereo file is averaged on load and a file
// at another rate is resampled, so the mixer never converts while it plays. A clip read from
// a file is checked at once but turned into samples only when they are first asked for
// (the first time it is heard): many loaded sounds are never played in a run.
class AudioClip {
public:
    static constexpr int sampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples);

    // Reads a 16-bit PCM WAV file of any rate and channel count. A missing or broken file
    // logs an error naming it and returns nullptr. The clip is named after the file without
    // folder and extension ("Sounds/gun-shot.wav" is "gun-shot").
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);

    const std::string& name() const { return name_; }
    // Path under assets/resources/ without extension ("Sounds/gun-shot") when the clip came
    // from Resources::Load; empty otherwise. Scene files name clips by it.
    const std::string& resourcePath() const { return resourcePath_; }
    void setResourcePath(std::string path) { resourcePath_ = std::move(path); }
    const std::vector<float>& samples() const;
    int frameCount() const { return static_cast<int>(frameCount_); }
    // Seconds at pitch 1.
    double length() const { return static_cast<double>(frameCount_) / sampleRate; }
    // Whether the samples have been made (tests of the deferred decoding).
    bool decoded() const { return file_.empty(); }

    // Where the 16-bit samples of a checked file start, and their shape.
    struct PcmLayout {
        std::size_t dataOffset = 0;
        std::size_t frames = 0;
        int channels = 1;
        int rate = sampleRate;
    };
    // A clip that decodes `file` (a checked WAV file's bytes) when first played.
    AudioClip(std::string name, std::vector<std::uint8_t> file, PcmLayout layout);

private:
    std::string name_;
    std::string resourcePath_;
    mutable std::vector<float> samples_;
    mutable std::vector<std::uint8_t> file_;
    PcmLayout layout_;
    std::size_t frameCount_ = 0;
    mutable std::once_flag decodeOnce_;
};

template <class T>
struct ResourceTraits;

// Resources::Load<AudioClip>("Sounds/gun-shot") reads assets/resources/Sounds/gun-shot.wav.
template <>
struct ResourceTraits<AudioClip> {
    static constexpr const char* extension = ".wav";
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
};
