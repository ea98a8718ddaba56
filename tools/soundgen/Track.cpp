// Mixing, level and conversion for synthesised sounds.
#include "tools/soundgen/Track.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Holds interleaved samples that sounds are added to, then shapes their level and converts them to
// 16 bits. Mix is where the wrapping, clipping to length and mono averaging happen, and MixPanned
// and AddFrom both go through it. There is always at least one frame, and frames_ must stay
// declared before samples_, whose size is computed from it.
Track::Track(int channels, double seconds, bool loops)
    : channels_(channels), loops_(loops), frames_(std::max<std::int64_t>(1, FrameAt(seconds))),
      samples_(static_cast<std::size_t>(frames_ * channels), 0.0f) {}

std::int64_t Track::FrameAt(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * kSampleRate)); }

float& Track::At(std::int64_t frame, int channel) {
    return samples_[static_cast<std::size_t>(frame * channels_ + channel)];
}

void Track::Mix(std::int64_t frame, float left, float right) {
    if (loops_) {
        frame %= frames_;
        // The remainder of a negative number is negative in C++, so frame -1 needs this step to
        // become the last frame.
        if (frame < 0) frame += frames_;
    } else if (frame < 0 || frame >= frames_) {
        return;
    }
    if (channels_ == 2) {
        At(frame, 0) += left;
        At(frame, 1) += right;
    } else {
        At(frame, 0) += 0.5f * (left + right);
    }
}

void Track::MixPanned(std::int64_t frame, float value, float pan) {
    // Pan maps to an angle from 0 to a quarter turn; at the centre both sides get 0.707 * 1.414 =
    // 1.
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    // Equal-power panning, scaled so that the centre keeps unit gain.
    Mix(frame, value * std::cos(angle) * 1.41421356f, value * std::sin(angle) * 1.41421356f);
}

void Track::AddFrom(const Track& other, float gain) {
    std::int64_t frames = std::min(frames_, other.frames_);
    for (std::int64_t f = 0; f < frames; ++f) {
        float left = other.samples_[static_cast<std::size_t>(f * other.channels_)];
        float right = other.channels_ == 2 ? other.samples_[static_cast<std::size_t>(f * 2 + 1)] : left;
        Mix(f, left * gain, right * gain);
    }
}

float Track::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Track::Rms() const {
    double sum = 0.0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

void Track::SoftClip(float drive) {
    float peak = Peak();
    if (peak <= 0.0f) return;
    // Dividing by tanh(drive) leaves the peak where it was and lifts quieter samples: with drive
    // 1.3, a sample at half the peak ends at about 0.66 of it.
    float norm = 1.0f / std::tanh(drive);
    for (float& s : samples_) s = std::tanh(s / peak * drive) * norm * peak;
}

void Track::NormalizePeak(float peakDb) {
    float peak = Peak();
    if (peak <= 0.0f) return;
    // Decibels become an amplitude, so -1.5 dB gives a peak of about 0.841. The silent case
    // returned above, as it would divide by zero.
    float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& s : samples_) s *= gain;
}

void Track::FadeTail(double seconds) {
    std::int64_t count = std::min(frames_, FrameAt(seconds));
    for (std::int64_t i = 0; i < count; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(count);
        // Counting runs backwards from the end, so the very last frame gets gain 0.
        std::int64_t frame = frames_ - 1 - i;
        for (int c = 0; c < channels_; ++c) At(frame, c) *= g * g;
    }
}

std::vector<std::int16_t> Track::ToPcm16() const {
    std::vector<std::int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        float v = std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f;
        out[i] = static_cast<std::int16_t>(std::lround(v));
    }
    return out;
}

}  // namespace soundgen
