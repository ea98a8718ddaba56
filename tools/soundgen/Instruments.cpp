// Instrument voices: subtractive, additive and plucked-string synthesis with
// envelopes. Filters are re-tuned every few samples, which is inaudible and
// keeps the build's generation time short.
#include "tools/soundgen/Instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/soundgen/SvFilter.h"

namespace soundgen {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kRate = static_cast<float>(kSampleRate);
// Frames between cutoff updates in the voices that sweep a filter. Their envelopes are still
// computed on every frame.
constexpr int kControlStep = 32;

// Correction that rounds off a saw's jump within one step of the wrap, to reduce aliasing. It runs
// from -1 to 0 just after the wrap and from 0 to 1 just before it, and is zero elsewhere. The two
// zones stay apart only while dt is below 0.5, that is, for pitches under half the sample rate.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Keeps the fraction in 0..1. Long notes need this because a growing float phase would lose
// precision.
float Wrap(float phase) { return phase - std::floor(phase); }

std::int64_t FramesOf(double seconds) { return Track::FrameAt(seconds); }

}  // namespace

// Equal temperament from note 69 at 440 Hz: 12 notes up doubles it, so 81 gives 880 Hz. Fractions
// are allowed.
float MidiToHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

float Adsr(double t, double length, double attack, double decay, float sustain, double release) {
    if (t < 0.0) return 0.0f;
    float held;
    // Freezing the time at the note's end makes the release start from the level actually reached.
    // A note held 0.035 s with a 0.07 s attack is released from 0.5, with no jump to the sustain
    // level.
    double heldAt = std::min(t, length);
    // An attack or decay of zero fails its test here, so neither division is reached with a zero
    // divisor.
    if (heldAt < attack) {
        held = static_cast<float>(heldAt / attack);
    } else if (heldAt < attack + decay) {
        // With attack 0.07, decay 0.2 and sustain 0.85, a time of 0.17 s is halfway down the decay
        // and gives 0.925.
        held = 1.0f - (1.0f - sustain) * static_cast<float>((heldAt - attack) / decay);
    } else {
        held = sustain;
    }
    if (t <= length) return held;
    double r = (t - length) / release;
    // The squared fall is quick at first and flattens towards zero. Halfway through the release a
    // quarter of the held level is left.
    return r >= 1.0 ? 0.0f : held * static_cast<float>((1.0 - r) * (1.0 - r));
}

// The plain saw runs from -1 to 1. At the wrap the correction pulls both sides to 0, so the jump
// passes through the middle. The phase must already be in 0..1.
float SawWave(float phase, float step) { return 2.0f * phase - 1.0f - PolyBlep(phase, step); }

float PulseWave(float phase, float step, float width) {
    // The difference of two shifted saws is a pulse with no constant offset. For width 0.32 it
    // sits at -0.64 for 68% of the cycle and at 1.36 for 32%, which averages to zero.
    return SawWave(phase, step) - SawWave(Wrap(phase + width), step);
}

void Pluck(Track& track, const Note& note, Rng& rng, float brightness, double ring) {
    // The delay line holds one cycle, so the pitch is rounded to a whole number of frames, which
    // is coarser for high notes. At least two are needed so that current and next are different
    // samples.
    int period = std::max(2, static_cast<int>(std::lround(kRate / note.frequency)));
    std::vector<float> line(static_cast<std::size_t>(period));
    SvFilter shape(kRate, 600.0f + 7000.0f * brightness);
    // One cycle of filtered noise is the pluck itself. Higher brightness lets more treble into the
    // string from the start.
    for (float& s : line) {
        shape.Process(rng.Bipolar());
        s = shape.Low();
    }
    // Per-period loss set so the string falls by 60 dB over `ring` seconds.
    float loss = std::pow(0.001f, 1.0f / static_cast<float>(ring * note.frequency));
    std::int64_t start = Track::FrameAt(note.start);
    // The string is rendered for whichever is longer, ring or note length, plus a short margin.
    std::int64_t frames = FramesOf(std::max(ring, note.length) + 0.05);
    std::int64_t releaseAt = FramesOf(note.length);
    std::size_t index = 0;
    float previous = 0.0f;
    for (std::int64_t i = 0; i < frames; ++i) {
        float current = line[index];
        float next = line[(index + 1) % line.size()];
        // Less averaging keeps more of the string's upper harmonics.
        line[index] = loss * (0.5f * (current + next) * (1.0f - 0.5f * brightness) + current * 0.5f * brightness);
        index = (index + 1) % line.size();
        // After the note's length the output is damped with a time constant of 0.08 s. The string
        // itself keeps running at its own loss.
        float damp = i > releaseAt ? std::exp(-static_cast<float>(i - releaseAt) / (0.08f * kRate)) : 1.0f;
        float attack = std::min(1.0f, static_cast<float>(i) / 40.0f);
        // Averaging with the previous output softens the top end outside the loop, so it does not
        // shorten the ring. The 40-frame ramp hides the step into the noise.
        float out = (current + previous) * 0.5f * damp * attack;
        previous = current;
        track.MixPanned(start + i, out * note.velocity * 0.6f, note.pan);
    }
}

void Pad(Track& track, const Note& note) {
    const double attack = 0.6, release = 1.2;
    std::int64_t start = Track::FrameAt(note.start);
    // The loop runs past the note's length by the release, so the envelope reaches zero before the
    // voice stops. The other sustained voices do the same.
    std::int64_t frames = FramesOf(note.length + release);
    // Detuning in semitones, so the outer saws are 9 cents flat and 11 cents sharp and beat slowly
    // against the middle one.
    const float detune[] = {-0.09f, 0.0f, 0.11f};
    // Spread starting phases keep the three saws from wrapping together on the first cycle.
    float phases[] = {0.0f, 0.33f, 0.67f};
    SvFilter left(kRate, 900.0f), right(kRate, 900.0f);
    for (std::int64_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        if (i % kControlStep == 0) {
            // The sweep follows the note's own time, so it starts again at 700 Hz with each note
            // and peaks at 1200 Hz after about 1.7 s.
            float sweep = 700.0f + 500.0f * std::sin(static_cast<float>(t) * 0.9f);
            left.SetCutoff(sweep);
            right.SetCutoff(sweep * 1.1f);
        }
        float a = 0.0f, b = 0.0f;
        for (int v = 0; v < 3; ++v) {
            float step = note.frequency * std::pow(2.0f, detune[v] / 12.0f) / kRate;
            float s = SawWave(phases[v], step);
            phases[v] = Wrap(phases[v] + step);
            // The left side has the sharp saw at half level and the right side the flat one, which
            // gives width. The pad mixes both sides itself and does not use the note's pan.
            a += s * (v == 2 ? 0.5f : 1.0f);
            b += s * (v == 0 ? 0.5f : 1.0f);
        }
        left.Process(a);
        right.Process(b);
        float env = Adsr(t, note.length, attack, 0.5, 0.8f, release) * note.velocity * 0.12f;
        track.Mix(start + i, left.Low() * env, right.Low() * env);
    }
}

void Reed(Track& track, const Note& note) {
    const double release = 0.12;
    std::int64_t start = Track::FrameAt(note.start);
    std::int64_t frames = FramesOf(note.length + release);
    float p1 = 0.0f, p2 = 0.5f;
    float step1 = note.frequency / kRate;
    // The second reed is 0.4% sharp, so the pair beats at about 1.8 Hz on a 440 Hz note and faster
    // on higher ones.
    float step2 = note.frequency * 1.004f / kRate;
    // The cutoff follows the pitch, so high and low notes keep a similar tone.
    SvFilter body(kRate, note.frequency * 5.0f, 0.9f);
    for (std::int64_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        float s = PulseWave(p1, step1, 0.32f) + 0.8f * PulseWave(p2, step2, 0.42f);
        p1 = Wrap(p1 + step1);
        p2 = Wrap(p2 + step2);
        body.Process(s);
        // The tremolo changes loudness by 8% either way, 4.5 times a second, and leaves the pitch
        // alone.
        float bellows = 1.0f + 0.08f * std::sin(kTwoPi * 4.5f * static_cast<float>(t));
        float env = Adsr(t, note.length, 0.035, 0.15, 0.75f, release) * bellows;
        track.MixPanned(start + i, body.Low() * env * note.velocity * 0.16f, note.pan);
    }
}

void Flute(Track& track, const Note& note, Rng& rng) {
    const double release = 0.15;
    std::int64_t start = Track::FrameAt(note.start);
    std::int64_t frames = FramesOf(note.length + release);
    float phase = 0.0f;
    SvFilter breath(kRate, note.frequency * 2.0f, 2.0f);
    for (std::int64_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Vibrato grows to 0.4% over the first half second, so short notes stay nearly straight.
        float vibratoDepth = std::min(1.0f, static_cast<float>(t) / 0.5f) * 0.004f;
        float f = note.frequency * (1.0f + vibratoDepth * std::sin(kTwoPi * 5.2f * static_cast<float>(t)));
        phase = Wrap(phase + f / kRate);
        // The overtones use whole multiples of the wrapped phase, so they stay continuous when it
        // wraps.
        float tone = std::sin(kTwoPi * phase) + 0.22f * std::sin(2.0f * kTwoPi * phase) +
                     0.06f * std::sin(3.0f * kTwoPi * phase);
        breath.Process(rng.Bipolar());
        float env = Adsr(t, note.length, 0.07, 0.2, 0.85f, release);
        track.MixPanned(start + i, (tone + breath.Band() * 0.5f) * env * note.velocity * 0.14f, note.pan);
    }
}

void SoftBass(Track& track, const Note& note) {
    const double release = 0.2;
    std::int64_t start = Track::FrameAt(note.start);
    std::int64_t frames = FramesOf(note.length + release);
    float phase = 0.0f;
    for (std::int64_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        phase = Wrap(phase + note.frequency / kRate);
        float s = std::sin(kTwoPi * phase);
        // tanh flattens the sine's peaks, from 1 to about 0.92, and so adds odd harmonics. The
        // separate term supplies the second harmonic, which this symmetric shaping cannot.
        float tone = std::tanh(1.6f * s) + 0.15f * std::sin(2.0f * kTwoPi * phase);
        float env = Adsr(t, note.length, 0.01, 0.6, 0.55f, release);
        track.MixPanned(start + i, tone * env * note.velocity * 0.3f, note.pan);
    }
}

void SawBass(Track& track, const Note& note) {
    const double release = 0.05;
    std::int64_t start = Track::FrameAt(note.start);
    std::int64_t frames = FramesOf(note.length + release);
    float phase = 0.0f, sub = 0.0f;
    float step = note.frequency / kRate;
    SvFilter filter(kRate, 400.0f, 1.1f);
    for (std::int64_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The cutoff falls from 1780 Hz to about 770 Hz after 60 ms and settles near 180 Hz, which
        // gives the note its snap.
        if (i % kControlStep == 0) filter.SetCutoff(180.0f + 1600.0f * std::exp(-static_cast<float>(t) / 0.06f));
        float s = SawWave(phase, step);
        phase = Wrap(phase + step);
        // The octave below needs a phase of its own. Halving the wrapped saw phase would restart
        // the sine halfway through its cycle at each wrap.
        sub = Wrap(sub + step * 0.5f);
        filter.Process(s);
        float env = Adsr(t, note.length, 0.004, 0.1, 0.7f, release);
        float out = filter.Low() + 0.5f * std::sin(kTwoPi * sub);
        track.MixPanned(start + i, out * env * note.velocity * 0.32f, note.pan);
    }
}

void Brass(Track& track, const Note& note, float brightness) {
    const double release = 0.15;
    std::int64_t start = Track::FrameAt(note.start);
    std::int64_t frames = FramesOf(note.length + release);
    float p1 = 0.0f, p2 = 0.3f;
    SvFilter filter(kRate, 500.0f, 0.8f);
    for (std::int64_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        float vibrato = 1.0f + std::min(1.0f, static_cast<float>(t) / 0.4f) * 0.003f *
                                   std::sin(kTwoPi * 5.5f * static_cast<float>(t));
        float f = note.frequency * vibrato;
        if (i % kControlStep == 0) {
            float swell = std::min(1.0f, static_cast<float>(t) / 0.05f);
            float bite = std::exp(-static_cast<float>(t) / 0.25f);
            // The cutoff is a multiple of the pitch. For brightness 0.8 it opens from 1.5 f to
            // about 6.8 f in 50 ms, then relaxes towards 4.9 f as the bite fades.
            filter.SetCutoff(f * (1.5f + (2.5f + 4.0f * brightness) * swell * (0.6f + 0.4f * bite)));
        }
        float s = SawWave(p1, f / kRate) + SawWave(p2, f * 1.003f / kRate);
        p1 = Wrap(p1 + f / kRate);
        // Both saws take their step from the same vibrato pitch, so the second stays 0.3% sharp
        // throughout.
        p2 = Wrap(p2 + f * 1.003f / kRate);
        filter.Process(s);
        float env = Adsr(t, note.length, 0.03, 0.2, 0.8f, release);
        track.MixPanned(start + i, filter.Low() * env * note.velocity * 0.18f, note.pan);
    }
}

void Staccato(Track& track, const Note& note) {
    const double release = 0.06;
    std::int64_t start = Track::FrameAt(note.start);
    std::int64_t frames = FramesOf(note.length + release);
    float p1 = 0.0f, p2 = 0.5f;
    SvFilter filter(kRate, 2400.0f, 0.7f);
    for (std::int64_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The second saw is 0.4% flat and starts half a cycle away, so two players are suggested
        // without a shared first wrap.
        float s = SawWave(p1, note.frequency / kRate) + SawWave(p2, note.frequency * 0.996f / kRate);
        p1 = Wrap(p1 + note.frequency / kRate);
        p2 = Wrap(p2 + note.frequency * 0.996f / kRate);
        filter.Process(s);
        float env = Adsr(t, note.length, 0.006, 0.08, 0.5f, release);
        track.MixPanned(start + i, filter.Low() * env * note.velocity * 0.1f, note.pan);
    }
}

void Bell(Track& track, const Note& note) {
    struct Partial {
        float ratio, gain, decay;
    };
    const Partial partials[] = {{1.0f, 1.0f, 1.0f}, {2.76f, 0.45f, 0.45f}, {5.40f, 0.25f, 0.25f},
                                {8.93f, 0.12f, 0.14f}, {2.0f, 0.2f, 0.7f}};
    // Short notes still ring for at least 0.3 s, since a bell is not damped when its key is let
    // go. A length of 0.25 s is therefore rendered for 0.3 * 1.6 = 0.48 s.
    double ring = std::max(note.length, 0.3);
    std::int64_t start = Track::FrameAt(note.start);
    std::int64_t frames = FramesOf(ring * 1.6);
    for (std::int64_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / kRate;
        float s = 0.0f;
        for (const Partial& p : partials) {
            float f = note.frequency * p.ratio;
            // Partials close to or above half the sample rate would fold back as false low tones,
            // so they are left out. High notes lose their top partials first.
            if (f > kRate * 0.45f) continue;
            // Each partial has its own time constant. The fundamental's is 0.4 * ring, so it is at
            // exp(-4), about 2%, when the loop ends.
            s += p.gain * std::exp(-t / (static_cast<float>(ring) * p.decay * 0.4f)) * std::sin(kTwoPi * f * t);
        }
        float attack = std::min(1.0f, static_cast<float>(i) / 30.0f);
        track.MixPanned(start + i, s * attack * note.velocity * 0.25f, note.pan);
    }
}

void Kick(Track& track, double start, float velocity) {
    std::int64_t first = Track::FrameAt(start);
    std::int64_t frames = FramesOf(0.45);
    float phase = 0.0f;
    for (std::int64_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / kRate;
        // The pitch drops from 158 Hz towards 48 Hz, which gives the beater's punch.
        float f = 48.0f + 110.0f * std::exp(-t / 0.035f);
        phase = Wrap(phase + f / kRate);
        float body = std::sin(kTwoPi * phase) * std::exp(-t / 0.16f);
        // The click is a single short pulse, not an oscillation. Its 0.5 ms ramp makes it start
        // from zero.
        float click = std::exp(-t / 0.004f) * 0.4f * std::min(1.0f, t / 0.0005f);
        track.Mix(first + i, (body + click) * velocity * 0.6f, (body + click) * velocity * 0.6f);
    }
}

void Snare(Track& track, double start, float velocity, Rng& rng) {
    std::int64_t first = Track::FrameAt(start);
    std::int64_t frames = FramesOf(0.3);
    SvFilter noise(kRate, 3800.0f, 0.6f);
    for (std::int64_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / kRate;
        float tone = (std::sin(kTwoPi * 185.0f * t) + 0.6f * std::sin(kTwoPi * 330.0f * t)) * std::exp(-t / 0.04f);
        noise.Process(rng.Bipolar());
        // The rattle outlasts the drum's tone, with a time constant of 0.09 s against 0.04 s.
        float rattle = (noise.Band() * 1.6f + noise.High() * 0.5f) * std::exp(-t / 0.09f);
        float s = (tone * 0.5f + rattle) * velocity * 0.42f;
        track.MixPanned(first + i, s, 0.08f);
    }
}

void HiHat(Track& track, double start, float velocity, bool open, Rng& rng) {
    std::int64_t first = Track::FrameAt(start);
    float decay = open ? 0.18f : 0.035f;
    // Six time constants leave about 0.25% of the level, so the hat can stop without a fade:
    // roughly 1.1 s when open and 0.2 s when closed.
    std::int64_t frames = FramesOf(decay * 6.0f);
    SvFilter filter(kRate, 8500.0f, 0.9f);
    for (std::int64_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / kRate;
        filter.Process(rng.Bipolar());
        float s = filter.High() * std::exp(-t / decay) * velocity * 0.16f;
        track.MixPanned(first + i, s, 0.35f);
    }
}

void Tom(Track& track, double start, float frequency, float velocity, float pan, Rng& rng) {
    std::int64_t first = Track::FrameAt(start);
    // Drums tuned below 90 Hz ring longer and so get twice the frames. This test and the one for
    // decay must use the same limit, or a slow decay would be cut short.
    std::int64_t frames = FramesOf(frequency < 90.0f ? 1.2 : 0.6);
    float decay = frequency < 90.0f ? 0.32f : 0.18f;
    float phase = 0.0f;
    SvFilter skin(kRate, 900.0f, 0.8f);
    for (std::int64_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / kRate;
        // The pitch starts half as high again and sinks to the given frequency: a 70 Hz drum
        // begins at 105 Hz.
        float f = frequency * (1.0f + 0.5f * std::exp(-t / 0.03f));
        phase = Wrap(phase + f / kRate);
        skin.Process(rng.Bipolar());
        float s = std::sin(kTwoPi * phase) * std::exp(-t / decay) + skin.Low() * std::exp(-t / 0.02f) * 0.8f;
        track.MixPanned(first + i, s * velocity * 0.5f, pan);
    }
}

void Crash(Track& track, double start, float velocity, Rng& rng) {
    std::int64_t first = Track::FrameAt(start);
    std::int64_t frames = FramesOf(2.2);
    SvFilter left(kRate, 5000.0f, 0.7f), right(kRate, 5200.0f, 0.7f);
    for (std::int64_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = std::exp(-t / 0.55f) * std::min(1.0f, t / 0.002f) * velocity * 0.13f;
        // Multiplying the two sines gives tones at their difference and sum, 1590 Hz and 7830 Hz,
        // for a metallic colour. The shimmer has its own decay on top of env, so it goes before
        // the noise does.
        float shimmer = 0.12f * std::sin(kTwoPi * 3120.0f * t) * std::sin(kTwoPi * 4710.0f * t) * std::exp(-t / 0.3f);
        left.Process(rng.Bipolar());
        // Each side draws its own noise, which makes the crash wide. That takes two draws per
        // frame, and swapping them would swap the sides' noise.
        right.Process(rng.Bipolar());
        track.Mix(first + i, (left.High() + shimmer) * env, (right.High() + shimmer) * env);
    }
}

void Shaker(Track& track, double start, float velocity, float pan, Rng& rng) {
    std::int64_t first = Track::FrameAt(start);
    std::int64_t frames = FramesOf(0.12);
    SvFilter filter(kRate, 6000.0f, 1.2f);
    for (std::int64_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / kRate;
        filter.Process(rng.Bipolar());
        // The grains swell for 12 ms before they fade, so the shaker has a soft start. The peak
        // comes at the end of that ramp, at about 0.67.
        float env = std::min(1.0f, t / 0.012f) * std::exp(-t / 0.03f);
        track.MixPanned(first + i, filter.Band() * env * velocity * 0.12f, pan);
    }
}

}  // namespace soundgen
