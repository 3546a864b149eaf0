/*
 * Turns 16-bit PCM WAV files into mono float clips at the mixer's rate, in two stages. Load reads
 * the whole file and ParseWav checks it, recording where the samples lie; the raw bytes then wait
 * in the clip. The first call of samples() runs DecodeMono and Resample and drops the bytes. The
 * frame count is worked out up front, so length is known before any decoding.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/resources/Assets.h"

namespace {

// A WAV file holds at most 4 GiB; anything near that is not a game sound.
constexpr std::uintmax_t maxFileBytes = 256u * 1024u * 1024u;

// WAV numbers are little-endian, so the bytes are assembled by hand and the result does not depend
// on the host's byte order. The caller must make sure that at + 3 is inside the buffer.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t ReadU16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool ChunkIs(const std::vector<std::uint8_t>& b, std::size_t at, std::string_view id) {
    return std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == id;
}

// Throws std::runtime_error with the reason; Load turns it into one log line.
AudioClip::PcmLayout ParseWav(const std::vector<std::uint8_t>& bytes) {
    // The size test comes first because ChunkIs does no bounds check of its own; bytes 8 to 11
    // must exist before they are compared.
    if (bytes.size() < 12 || !ChunkIs(bytes, 0, "RIFF") || !ChunkIs(bytes, 8, "WAVE"))
        throw std::runtime_error("not a RIFF/WAVE file");

    bool haveFormat = false;
    int format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    std::size_t at = 12;
    // A chunk header is 8 bytes, a four-character id and a size. Fewer bytes than that left over
    // at the end are ignored.
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = ReadU32(bytes, at + 4);
        std::size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap,
        // whereas body + size could where std::size_t is 32 bits wide.
        if (size > bytes.size() - body) {
            throw std::runtime_error("chunk '" +
                                     std::string(reinterpret_cast<const char*>(&bytes[at]), 4) +
                                     "' is cut short (file truncated?)");
        }
        if (ChunkIs(bytes, at, "fmt ")) {
            if (size < 16) throw std::runtime_error("format chunk is too short");
            format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            rate = ReadU32(bytes, body + 4);
            blockAlign = ReadU16(bytes, body + 12);
            bits = ReadU16(bytes, body + 14);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in the first two bytes of its GUID.
            if (format == 0xFFFE && size >= 26) format = ReadU16(bytes, body + 24);
            haveFormat = true;
        } else if (ChunkIs(bytes, at, "data")) {
            if (!haveFormat) throw std::runtime_error("data chunk comes before the format chunk");
            if (format != 1)
                throw std::runtime_error("format " + std::to_string(format) +
                                         " is not PCM (only 16-bit PCM is read)");
            if (bits != 16)
                throw std::runtime_error(std::to_string(bits) +
                                         "-bit samples (only 16-bit PCM is read)");
            if (channels < 1 || channels > 8)
                throw std::runtime_error(std::to_string(channels) + " channels");
            if (rate < 1000 || rate > 384000)
                throw std::runtime_error("sample rate " + std::to_string(rate) + " Hz");
            // DecodeMono steps by channels * 2 bytes per frame, so any other block size would make
            // it read the wrong samples. The check also rules out a division by zero just below.
            if (blockAlign != channels * 2)
                throw std::runtime_error("block size " + std::to_string(blockAlign) +
                                         " does not match " + std::to_string(channels) +
                                         " channels of 16 bits");
            // An incomplete last frame is dropped: 10 bytes of stereo hold 2 whole frames of 4
            // bytes, and the last 2 bytes are never read.
            std::size_t frames = size / blockAlign;
            if (frames == 0) throw std::runtime_error("no samples");
            AudioClip::PcmLayout layout;
            layout.dataOffset = body;
            layout.frames = frames;
            layout.channels = channels;
            layout.rate = static_cast<int>(rate);
            return layout;
        }
        // Chunks start on even offsets, so an odd-sized body is followed by one padding byte that
        // its size does not count: a body of 5 bytes advances by 6. Unknown chunks are skipped the
        // same way.
        at = body + size + (size & 1);
    }
    throw std::runtime_error(haveFormat ? "no data chunk" : "no format chunk");
}

// Averages the channels of each frame. Dividing by 32768 * channels scales and averages in one
// step: a stereo frame of 16384 and 0 becomes 16384 / 65536 = 0.25. ParseWav has already proved
// that every byte read here exists.
std::vector<float> DecodeMono(const std::vector<std::uint8_t>& bytes,
                              const AudioClip::PcmLayout& layout) {
    std::vector<float> mono(layout.frames);
    const int channels = layout.channels;
    for (std::size_t f = 0; f < layout.frames; ++f) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += static_cast<std::int16_t>(
                ReadU16(bytes, layout.dataOffset + (f * channels + c) * 2));
        mono[f] = static_cast<float>(sum) / (32768.0f * static_cast<float>(channels));
    }
    return mono;
}

// The number of frames Resample makes of `frames` at `fromRate`.
std::size_t ResampledCount(std::size_t frames, int fromRate) {
    if (fromRate == AudioClip::sampleRate) return frames;
    double step = static_cast<double>(fromRate) / AudioClip::sampleRate;
    // At 22050 Hz the step is 0.5, so 100 frames become 200. The lower limit of 1 keeps a very
    // short sound at a high rate from rounding down to an empty clip.
    return static_cast<std::size_t>(
        std::max<long long>(1, std::llround(static_cast<double>(frames) / step)));
}

// Linear interpolation is enough for the game's own sounds, which are made at 44100 or
// 22050 Hz. The last input sample is held rather than faded, so a loop made to join end to
// start still joins after conversion.
std::vector<float> Resample(const std::vector<float>& in, int fromRate) {
    if (fromRate == AudioClip::sampleRate) return in;
    double step = static_cast<double>(fromRate) / AudioClip::sampleRate;
    std::size_t count = ResampledCount(in.size(), fromRate);
    std::vector<float> out(count);
    // The input must not be empty, or this would wrap around; ParseWav rejects files without
    // frames.
    std::size_t last = in.size() - 1;
    for (std::size_t j = 0; j < count; ++j) {
        double t = static_cast<double>(j) * step;
        // Past the last input sample i stays at last and frac may reach 1 or more, but a and b are
        // then the same sample, so the value is held. Input {0, 1} at 22050 Hz gives 0, 0.5, 1, 1.
        auto i = std::min(static_cast<std::size_t>(t), last);
        auto frac = static_cast<float>(t - static_cast<double>(i));
        float a = in[i];
        float b = in[std::min(i + 1, last)];
        out[j] = a + (b - a) * frac;
    }
    return out;
}

}  // namespace

// The count is read from the member samples_, not the moved-from parameter. This relies on
// samples_ being declared before frameCount_ in the class, since members are initialised in
// declaration order.
AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)), frameCount_(samples_.size()) {}

// Uses the same ResampledCount as Resample, so frameCount() agrees with the size of samples() once
// they are made. Changing the rounding in only one place would break that.
AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> file, PcmLayout layout)
    : name_(std::move(name)),
      file_(std::move(file)),
      layout_(layout),
      frameCount_(ResampledCount(layout.frames, layout.rate)) {}

// The mixer may ask from its own thread: the samples are made exactly once.
const std::vector<float>& AudioClip::samples() const {
    // A second thread arriving during the decoding waits here until it is finished. A clip built
    // directly from samples has no file bytes and keeps what it was given.
    std::call_once(decodeOnce_, [this] {
        if (file_.empty()) return;
        samples_ = Resample(DecodeMono(file_, layout_), layout_.rate);
        // The raw bytes are no longer needed, and an empty file_ is also what decoded() reports
        // on.
        file_.clear();
        file_.shrink_to_fit();
    });
    return samples_;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    const std::string where = "Cannot load sound '" + path.string() + "': ";
    std::error_code error;
    // The error_code overloads report failure through their result instead of throwing, so a
    // missing file ends in a log line and nullptr.
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::Error(where + "file not found");
        return nullptr;
    }
    auto size = std::filesystem::file_size(path, error);
    if (error || size > maxFileBytes) {
        Log::Error(where + (error ? error.message() : "file is too large for a sound"));
        return nullptr;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!file || !file.read(reinterpret_cast<char*>(bytes.data()),
                            static_cast<std::streamsize>(bytes.size()))) {
        Log::Error(where + "file cannot be read");
        return nullptr;
    }
    try {
        AudioClip::PcmLayout layout = ParseWav(bytes);
        // The layout holds an offset rather than a pointer, so it stays valid when the bytes move
        // into the clip.
        return std::make_shared<AudioClip>(path.stem().string(), std::move(bytes), layout);
    } catch (const std::exception& e) {
        Log::Error(where + e.what());
        return nullptr;
    }
}

std::shared_ptr<AudioClip> ResourceTraits<AudioClip>::Load(const std::filesystem::path& file) {
    std::shared_ptr<AudioClip> clip = AudioClip::Load(file);
    if (clip) {
        // The path is stored relative to the resources folder, and generic_string writes forward
        // slashes on every platform, so names saved in data files match across systems.
        std::filesystem::path relative =
            file.lexically_relative(Assets::Path("resources")).replace_extension();
        clip->setResourcePath(relative.generic_string());
    }
    return clip;
}
