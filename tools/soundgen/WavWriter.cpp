// A canonical 44-byte RIFF header followed by the little-endian samples.
#include "tools/soundgen/WavWriter.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace soundgen {
namespace {

// Builds the complete file in memory through small little-endian writers, then saves it in one
// write. WriteWav takes its bytes from WavBytes, so both give the same content.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Copies exactly four characters and no terminator, which is why the "fmt " tag carries a trailing
// space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> WavBytes(int channels, int sampleRate, const std::vector<std::int16_t>& samples) {
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 44 - 8 = 36 bytes of header plus
    // the data.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1);
    PutU16(bytes, static_cast<std::uint32_t>(channels));
    PutU32(bytes, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 frames of stereo 16-bit samples give 176400.
    PutU32(bytes, static_cast<std::uint32_t>(sampleRate * channels * 2));
    PutU16(bytes, static_cast<std::uint32_t>(channels * 2));
    PutU16(bytes, 16);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (std::int16_t s : samples) PutU16(bytes, static_cast<std::uint16_t>(s));
    return bytes;
}

bool WriteWav(const std::string& path, int channels, int sampleRate, const std::vector<std::int16_t>& samples) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder; creation is then skipped and error stays clear.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create folder %s: %s\n", folder.c_str(), error.message().c_str());
        return false;
    }
    const std::vector<std::uint8_t> bytes = WavBytes(channels, sampleRate, samples);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the expression so that the file is closed even after a failed write.
    // Its result counts too, because buffered data may only reach the disk at this point.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) std::fprintf(stderr, "soundgen: short write to %s\n", path.c_str());
    return ok;
}

}  // namespace soundgen
