// Writes 16-bit PCM WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// Creates missing folders; false (with a message on stderr) on failure.
bool WriteWav(const std::string& path, int channels, int sampleRate, const std::vector<std::int16_t>& samples);

}  // namespace soundgen
