// Comb and allpass lengths are the classic mutually prime set; the right
// channel is a little longer to widen the image.
#include "tools/soundgen/Reverb.h"

#include <algorithm>

namespace soundgen {
namespace {

// Feeds a mono sum of the track through two independent channels, each a pre-delay, eight parallel
// combs and four allpasses in series, and adds the result back to the track. The delay lines and
// their indices live in the object and are not cleared between calls. That is what lets the first
// pass over a loop prepare the second, but it also means that a reused Reverb starts with the tail
// of its previous track.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

}  // namespace

// Feedback lies between 0.7 and 0.98, below 1 so that the combs die away; a roomSize of 0.78 gives
// about 0.918.
Reverb::Reverb(float roomSize, float damping, float preDelay)
    : feedback_(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)), damping_(std::clamp(damping, 0.0f, 1.0f) * 0.4f) {
    for (int c = 0; c < 2; ++c) {
        int spread = c * kStereoSpread;
        for (int length : kCombLengths) channels_[c].combs.push_back({std::vector<float>(length + spread, 0.0f)});
        for (int length : kAllpassLengths) {
            channels_[c].allpasses.push_back({std::vector<float>(length + spread, 0.0f)});
        }
        // At least one frame is needed, since Process indexes the buffer and takes a remainder by
        // its size. A preDelay of 0.02 s gives 882 frames.
        channels_[c].preDelay.assign(static_cast<std::size_t>(std::max<std::int64_t>(1, Track::FrameAt(preDelay))),
                                     0.0f);
    }
}

float Reverb::Process(Channel& channel, float input) {
    float delayed = channel.preDelay[channel.preIndex];
    channel.preDelay[channel.preIndex] = input;
    channel.preIndex = (channel.preIndex + 1) % channel.preDelay.size();
    // The input is scaled down because eight combs add up and each builds on itself: at feedback
    // 0.98 a steady input grows 50-fold per comb.
    float in = delayed * 0.015f;
    float out = 0.0f;
    for (Comb& comb : channel.combs) {
        float y = comb.buffer[comb.index];
        // A one-pole low-pass inside the feedback path makes high frequencies fade faster than low
        // ones on every round.
        comb.store = y * (1.0f - damping_) + comb.store * damping_;
        comb.buffer[comb.index] = in + comb.store * feedback_;
        comb.index = (comb.index + 1) % comb.buffer.size();
        out += y;
    }
    for (Allpass& allpass : channel.allpasses) {
        float b = allpass.buffer[allpass.index];
        allpass.buffer[allpass.index] = out + b * 0.5f;
        allpass.index = (allpass.index + 1) % allpass.buffer.size();
        out = b - out;
    }
    return out;
}

void Reverb::Apply(Track& track, float wet) {
    std::int64_t frames = track.Frames();
    int channels = track.Channels();
    std::vector<float> dry(static_cast<std::size_t>(frames * channels));
    for (std::int64_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) dry[static_cast<std::size_t>(f * channels + c)] = track.At(f, c);
    }
    int passes = track.Loops() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        bool keep = pass == passes - 1;
        for (std::int64_t f = 0; f < frames; ++f) {
            float left = dry[static_cast<std::size_t>(f * channels)];
            float right = channels == 2 ? dry[static_cast<std::size_t>(f * channels + 1)] : left;
            float mono = 0.5f * (left + right);
            float wetLeft = Process(channels_[0], mono);
            float wetRight = Process(channels_[1], mono);
            // Process has already run at this point, so the discarded pass still fills the delay
            // lines.
            if (!keep) continue;
            if (channels == 2) {
                track.At(f, 0) += wetLeft * wet;
                track.At(f, 1) += wetRight * wet;
            } else {
                track.At(f, 0) += 0.5f * (wetLeft + wetRight) * wet;
            }
        }
    }
}

}  // namespace soundgen
