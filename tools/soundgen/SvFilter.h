// A state-variable filter (trapezoidal, so it stays stable while its cutoff
// sweeps) giving low-, band- and high-pass of the same input.
#pragma once

namespace soundgen {

class SvFilter {
public:
    SvFilter(float sampleRate, float cutoff, float resonance = 0.7071f);

    void SetCutoff(float cutoff);
    void SetResonance(float resonance);
    // Runs one sample; read the outputs with Low/Band/High.
    void Process(float input);
    float Low() const { return low_; }
    float Band() const { return band_; }
    float High() const { return high_; }

private:
    void Recalculate();

    float sampleRate_;
    float cutoff_;
    float k_;
    float a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
    float low_ = 0, band_ = 0, high_ = 0;
};

}  // namespace soundgen
