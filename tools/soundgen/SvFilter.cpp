// Topology-preserving transform form of the state-variable filter.
#include "tools/soundgen/SvFilter.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// The constructor and setters store parameters and derive the coefficients through Recalculate,
// while Process advances the two integrator states, which parameter changes leave untouched so
// that a sweep continues smoothly.
SvFilter::SvFilter(float sampleRate, float cutoff, float resonance)
    : sampleRate_(sampleRate), cutoff_(cutoff), k_(1.0f / std::max(resonance, 0.05f)) {
    Recalculate();
}

void SvFilter::SetCutoff(float cutoff) {
    cutoff_ = cutoff;
    Recalculate();
}

void SvFilter::SetResonance(float resonance) {
    k_ = 1.0f / std::max(resonance, 0.05f);
    Recalculate();
}

void SvFilter::Recalculate() {
    // The upper limit, 19845 Hz at 44100, keeps the tangent away from its pole at half the sample
    // rate.
    float fc = std::clamp(cutoff_, 10.0f, sampleRate_ * 0.45f);
    float g = std::tan(3.14159265f * fc / sampleRate_);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

void SvFilter::Process(float input) {
    float v3 = input - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    low_ = v2;
    band_ = v1;
    high_ = input - k_ * v1 - v2;
}

}  // namespace soundgen
