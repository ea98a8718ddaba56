// RIFF/WAVE reading. Every size field is checked against the bytes that are
// really there before it is used, so a damaged file can only be refused.
#include "engine/audio/AudioClip.h"

#include <cstdio>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Turns a WAV file into a clip of interleaved 16-bit samples. LoadWav reads the whole file into
// memory and ParseWav walks its chunks, taking the format first and returning at the first data
// chunk. A fault ends in Refuse, which logs the reason and returns the null that the caller passes
// on.
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;

std::uint16_t ReadU16(const std::uint8_t* p) {
    // Built byte by byte, lowest first, so the result doesn't depend on the host's byte order or
    // on alignment: 0x44 0xAC gives 0xAC44, or 44100.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool TagIs(const std::uint8_t* p, const char* tag) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

std::unique_ptr<AudioClip> Refuse(std::string_view name, std::string_view why) {
    std::string line = "Audio: cannot use WAV \"";
    line += name;
    line += "\": ";
    line += why;
    Debug::Log(line);
    return nullptr;
}

}  // namespace

// Checks nothing itself. Both channels and sampleRate must be nonzero, because FrameCount and
// Length divide by them; ParseWav ensures this with its range checks.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& filePath) {
    std::FILE* file = std::fopen(filePath.c_str(), "rb");
    if (!file) return Refuse(filePath, "file not found or unreadable");
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    bool tooLarge = false;
    for (;;) {
        std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        bytes.insert(bytes.end(), chunk, chunk + got);
        // Tested after each append, so memory use stops at most one 16384-byte block past the
        // limit, however long the file is.
        if (bytes.size() > kMaxFileBytes) {
            tooLarge = true;
            break;
        }
        // A short read means either end of file or an error; ferror below tells them apart, and
        // has to be asked before fclose.
        if (got < sizeof chunk) break;
    }
    bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge) return Refuse(filePath, "file is too large");
    if (readError) return Refuse(filePath, "read error");
    return ParseWav(bytes, filePath);
}

std::unique_ptr<AudioClip> AudioClip::ParseWav(std::span<const std::uint8_t> bytes, std::string_view name) {
    if (bytes.size() < 12 || !TagIs(bytes.data(), "RIFF") || !TagIs(bytes.data() + 8, "WAVE")) {
        return Refuse(name, "not a RIFF/WAVE file");
    }
    // The RIFF size may be too large in files that were cut short; the chunk
    // walk below relies only on the bytes present.
    const std::uint8_t* p = bytes.data() + 12;
    std::size_t left = bytes.size() - 12;
    bool haveFormat = false;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bits = 0;
    while (left >= 8) {
        std::uint32_t size = ReadU32(p + 4);
        const std::uint8_t* body = p + 8;
        std::size_t bodyLeft = left - 8;
        if (TagIs(p, "fmt ")) {
            if (size < 16 || size > bodyLeft) return Refuse(name, "format chunk is damaged");
            std::uint16_t format = ReadU16(body);
            channels = ReadU16(body + 2);
            sampleRate = ReadU32(body + 4);
            std::uint16_t blockAlign = ReadU16(body + 12);
            bits = ReadU16(body + 14);
            // An extensible header keeps the real format code in the first two bytes of its
            // subformat field, at offset 24, so the chunk must hold at least 26 bytes. A shorter
            // one keeps the extensible code and is refused on the next line.
            if (format == kFormatExtensible && size >= 26) format = ReadU16(body + 24);
            if (format != kFormatPcm) return Refuse(name, "only PCM sound is supported");
            if (bits != 16) return Refuse(name, "only 16-bit samples are supported");
            if (channels != 1 && channels != 2) return Refuse(name, "only mono and stereo are supported");
            if (sampleRate < 1000 || sampleRate > 192000) return Refuse(name, "sample rate out of range");
            if (blockAlign != channels * 2) return Refuse(name, "format chunk is inconsistent");
            haveFormat = true;
        } else if (TagIs(p, "data")) {
            if (!haveFormat) return Refuse(name, "data chunk comes before the format chunk");
            if (size > bodyLeft) return Refuse(name, "data chunk is truncated");
            std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
            // Whole frames only: 10 bytes of stereo give 10 / 4 = 2 frames, and the last 2 bytes
            // are dropped. This also keeps the copy loop inside the chunk.
            std::size_t frames = size / frameBytes;
            if (frames == 0) return Refuse(name, "data chunk holds no samples");
            std::vector<std::int16_t> samples(frames * channels);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                samples[i] = static_cast<std::int16_t>(ReadU16(body + 2 * i));
            }
            return std::make_unique<AudioClip>(std::string(name), channels, static_cast<int>(sampleRate),
                                               std::move(samples));
        }
        // RIFF chunks start on even offsets, so an odd size is followed by one pad byte: a chunk
        // of 5 bytes takes up 6.
        std::size_t padded = static_cast<std::size_t>(size) + (size & 1u);
        // A skipped chunk that runs past the end leaves nothing more to walk, so the file is
        // refused below for the chunk it lacks.
        if (padded > bodyLeft) break;
        p = body + padded;
        left = bodyLeft - padded;
    }
    return Refuse(name, haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace engine
