// Writes 16-bit PCM WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// The whole file in memory.
std::vector<std::uint8_t> WavBytes(int channels, int sampleRate, const std::vector<std::int16_t>& samples);

// Creates missing folders; false (with a message on stderr) on failure.
bool WriteWav(const std::string& path, int channels, int sampleRate, const std::vector<std::int16_t>& samples);

}  // namespace soundgen
