/*
 * Builds a complete WAV file in memory, a 44-byte header followed by 16-bit samples, and writes it
 * in one go. The two Put helpers emit the low byte first, as RIFF requires, whatever the machine's
 * own byte order.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

namespace {

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

bool WavWriter::Write(const std::filesystem::path& path, const std::vector<float>& samples,
                      int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // RIFF size: everything after these first 8 bytes, so 44 - 8 = 36 plus the data.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<std::uint32_t>(rate));
    PutU32(out, static_cast<std::uint32_t>(rate) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the cast in range: 1.5 becomes 32767 and -1.0 becomes -32767.
        long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open or write leaves the stream in error, so this one check after flushing covers
    // both.
    if (!file.flush()) {
        std::cerr << "soundgen: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}
