// A decoded sound ready to play: interleaved 16-bit PCM, mono or stereo,
// usually read from a WAV file of the game's content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Nothing (and one log line naming the file and the fault) for a missing,
    // damaged, truncated or unsupported file.
    static std::unique_ptr<AudioClip> LoadWav(const std::string& filePath);
    static std::unique_ptr<AudioClip> ParseWav(std::span<const std::uint8_t> bytes, std::string_view name);

    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds.
    double Length() const { return static_cast<double>(FrameCount()) / sampleRate_; }
    const std::vector<std::int16_t>& Samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
