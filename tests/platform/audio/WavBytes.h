/*
 * Builds a WAV file from the inside out: numbers become bytes, bytes become chunks, and Riff wraps
 * the chunks into a file. Pcm16 does it all for a good file, while the parts can be combined
 * freely to make a wrong one.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Builds WAV files byte by byte, so tests can make good files and precisely broken ones.
class WavBytes {
public:
    // Lowest byte first, as WAV requires: 0x1234 becomes 34 12.
    static std::string U16(std::uint32_t v) {
        return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    }
    static std::string U32(std::uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }

    static std::string Chunk(std::string_view id, const std::string& body) {
        std::string out(id);
        out += U32(static_cast<std::uint32_t>(body.size())) + body;
        // Chunks start at even offsets, so an odd body gets a padding byte that its size does not
        // count.
        if (body.size() % 2) out.push_back('\0');
        return out;
    }

    static std::string Format(int format, int channels, int rate, int bits) {
        // Bytes for one sample of every channel: 16-bit stereo gives 2 * 16 / 8 = 4.
        int block = channels * bits / 8;
        return Chunk("fmt ", U16(format) + U16(channels) + U32(rate) + U32(rate * block) +
                                 U16(block) + U16(bits));
    }

    static std::string Data(const std::vector<std::int16_t>& interleaved) {
        std::string body;
        for (std::int16_t s : interleaved) body += U16(static_cast<std::uint16_t>(s));
        return Chunk("data", body);
    }

    static std::string Riff(const std::string& chunks) {
        // The size covers the four letters of "WAVE" as well as the chunks.
        return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
    }

    static std::string Pcm16(const std::vector<std::int16_t>& interleaved, int channels = 1,
                             int rate = 44100) {
        return Riff(Format(1, channels, rate, 16) + Data(interleaved));
    }
};
