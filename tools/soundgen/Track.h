// A float sample buffer that instruments mix into. A looping track wraps:
// whatever rings past its end sounds again at its start, which is what makes
// the music loops seamless.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;

class Track {
public:
    Track(int channels, double seconds, bool loops);

    int Channels() const { return channels_; }
    bool Loops() const { return loops_; }
    std::int64_t Frames() const { return frames_; }
    double Seconds() const { return static_cast<double>(frames_) / kSampleRate; }
    static std::int64_t FrameAt(double seconds);

    // Adds one stereo frame; a mono track takes the average.
    void Mix(std::int64_t frame, float left, float right);
    // Adds a mono value placed by pan (-1 left .. 1 right).
    void MixPanned(std::int64_t frame, float value, float pan);
    float& At(std::int64_t frame, int channel);

    // Adds another track of the same length, sample for sample.
    void AddFrom(const Track& other, float gain);

    float Peak() const;
    float Rms() const;
    // Gentle saturation that rounds off drum peaks before normalising.
    void SoftClip(float drive);
    void NormalizePeak(float peakDb);
    // Fades the last `seconds` out (one-shot sounds only).
    void FadeTail(double seconds);
    std::vector<std::int16_t> ToPcm16() const;

private:
    int channels_;
    bool loops_;
    std::int64_t frames_;
    std::vector<float> samples_;
};

}  // namespace soundgen
