// Effects are built from filtered noise (blasts, water, air), modal partials
// (metal), pitch-swept sines (thumps) and the music's instruments (jingles).
#include "tools/soundgen/Effects.h"

#include <cmath>

#include "tools/soundgen/Instruments.h"
#include "tools/soundgen/Reverb.h"
#include "tools/soundgen/Rng.h"
#include "tools/soundgen/SvFilter.h"

namespace soundgen {
namespace {

constexpr float kTwoPi = 6.2831853f;
// The rate as a float, so that dividing a frame index by it gives seconds without integer
// division.
constexpr float kRate = static_cast<float>(kSampleRate);

float Hz(int midi) { return MidiToHz(static_cast<float>(midi)); }

// One gun: a bright crack that darkens fast, a low pressure thump and the
// rolling noise of the blast.
void Gunshot(Track& track, double start, float size, Rng& rng) {
    std::int64_t first = Track::FrameAt(start);
    // Scaling the length with size suits the decays below, which scale too. The slowest is the
    // rumble at 0.3 * size, so a gun of any positive size stops at exp(-3), about 5% of it.
    std::int64_t frames = Track::FrameAt(0.9 * size);
    SvFilter blast(kRate, 6000.0f, 0.6f);
    SvFilter roll(kRate, 400.0f, 0.5f);
    float phase = 0.0f;
    for (std::int64_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / kRate;
        // For size 1 the cutoff starts at 7300 Hz and is down to about 2875 Hz after 25 ms,
        // heading for 300 Hz. A bigger gun darkens more slowly.
        if (i % 16 == 0) blast.SetCutoff(300.0f + 7000.0f * std::exp(-t / (0.025f * size)));
        float noise = rng.Bipolar();
        blast.Process(noise);
        roll.Process(noise);
        float crack = blast.Low() * std::exp(-t / (0.09f * size)) * 1.3f;
        // The thump's pitch falls towards 38 Hz. It starts at 128 Hz for size 1 but about 102 Hz
        // for size 1.4, so bigger guns sound deeper.
        float f = 38.0f + 90.0f * std::exp(-t / 0.04f) / size;
        // Phase is summed frame by frame because f changes. Computing sin(2 * pi * f * t) directly
        // would bend the pitch by the wrong amount.
        phase += f / kRate;
        float thump = std::sin(kTwoPi * phase) * std::exp(-t / (0.14f * size)) * 1.1f;
        float rumble = roll.Low() * std::exp(-t / (0.3f * size)) * 1.6f;
        // A ramp of 0.8 ms from zero keeps the noise from starting with a step.
        float attack = std::min(1.0f, t / 0.0008f);
        float s = (crack + thump + rumble) * attack;
        track.Mix(first + i, s, s);
    }
}

// Short damped metal ring, the partials of a struck plate.
void MetalRing(Track& track, double start, float base, float gain, float decay) {
    const float ratios[] = {1.0f, 1.59f, 2.14f, 2.3f, 2.65f, 3.16f, 3.5f, 4.1f};
    std::int64_t first = Track::FrameAt(start);
    // Five decay times bring the fundamental down to exp(-5), under 1%.
    std::int64_t frames = Track::FrameAt(decay * 5.0f);
    for (std::int64_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / kRate;
        float s = 0.0f;
        for (int p = 0; p < 8; ++p) {
            // Higher partials start weaker and die sooner: the last (p = 7) has about 0.26 of the
            // first one's gain and fades 5.2 times as fast. The pitch is fixed, so t can drive the
            // sine directly, and starting at zero it needs no attack ramp.
            s += std::sin(kTwoPi * base * ratios[p] * t) * std::exp(-t * (1.0f + p * 0.6f) / decay) / (1.0f + p * 0.4f);
        }
        track.Mix(first + i, s * gain, s * gain);
    }
}

// The last step of each effect, run after any reverb and soft clip because those change the level.
// The fade comes before the normalising so that the peak is set on the sound as it will be heard.
void Finish(Track& track, float peakDb) {
    track.FadeTail(0.05);
    track.NormalizePeak(peakDb);
}

}  // namespace

Track GunFire() {
    // Every effect that needs noise has its own generator with a fixed seed, so changing the draws
    // in one effect leaves the noise of the others alone.
    Rng rng(101);
    Track track(1, 1.3, false);
    Gunshot(track, 0.0, 1.0f, rng);
    // Reverb goes before the clip, so the echo is shaped together with the shot.
    Reverb(0.55f, 0.7f, 0.16f).Apply(track, 0.6f);
    track.SoftClip(1.5f);
    Finish(track, -1.5f);
    return track;
}

Track GunVolley() {
    Rng rng(202);
    Track track(1, 2.2, false);
    const double offsets[] = {0.0, 0.045, 0.11, 0.16};
    const float sizes[] = {1.3f, 1.1f, 1.4f, 1.2f};
    // The guns share one generator, so each gets different noise and the order of the calls
    // matters. The third ends last, at 0.11 + 0.9 * 1.4 = 1.37 s, which leaves about 0.8 s of the
    // track for the echo.
    for (int i = 0; i < 4; ++i) Gunshot(track, offsets[i], sizes[i], rng);
    Reverb(0.7f, 0.7f, 0.18f).Apply(track, 0.7f);
    track.SoftClip(2.0f);
    Finish(track, -1.2f);
    return track;
}

Track ShellSplash() {
    Rng rng(303);
    Track track(1, 1.5, false);
    SvFilter body(kRate, 1200.0f, 0.7f);
    SvFilter spray(kRate, 2500.0f, 0.5f);
    SvFilter spraySoft(kRate, 7000.0f, 0.7f);
    for (std::int64_t i = 0; i < track.Frames(); ++i) {
        float t = static_cast<float>(i) / kRate;
        if (i % 32 == 0) body.SetCutoff(300.0f + 2500.0f * std::exp(-t / 0.12f));
        float noise = rng.Bipolar();
        body.Process(noise);
        spray.Process(noise);
        // The soft spray filter takes the band output of the first one, so it must run after it in
        // each frame.
        spraySoft.Process(spray.Band());
        // A sharp plunge, then the column of water falling back as spray.
        float plunge = body.Low() * std::exp(-t / 0.1f) * std::min(1.0f, t / 0.004f) * 1.6f;
        // A bell curve centred on 0.35 s: under 2% at the start, full at 0.35 s, and down to 1/e
        // about 0.17 s to either side.
        float fallback = spraySoft.Low() * 0.5f * std::exp(-(t - 0.35f) * (t - 0.35f) / 0.03f);
        float hiss = spraySoft.Low() * 0.25f * std::exp(-t / 0.5f);
        track.Mix(i, plunge + fallback + hiss, plunge + fallback + hiss);
    }
    // Bubbles: short rising sine chirps after the plunge.
    for (int b = 0; b < 14; ++b) {
        // The three draws are separate statements, which fixes their order. As arguments of one
        // call they could be evaluated in any order and the bubbles would differ between
        // compilers.
        double at = 0.05 + rng.Unit() * 0.6;
        float f0 = 500.0f + rng.Unit() * 900.0f;
        float dur = 0.02f + rng.Unit() * 0.03f;
        std::int64_t first = Track::FrameAt(at);
        float phase = 0.0f;
        for (std::int64_t i = 0; i < Track::FrameAt(dur); ++i) {
            float t = static_cast<float>(i) / kRate;
            // The frequency climbs from f0 to four times f0 over the bubble. A draw of 0.5 gives
            // f0 = 950 Hz, which ends near 3800 Hz.
            phase += f0 * (1.0f + 3.0f * t / dur) / kRate;
            // The half sine over dur is zero at both ends, so a bubble neither starts nor stops
            // with a click.
            float s = std::sin(kTwoPi * phase) * std::sin(3.14159265f * t / dur) * 0.12f;
            track.Mix(first + i, s, s);
        }
    }
    Reverb(0.4f, 0.6f).Apply(track, 0.25f);
    Finish(track, -2.0f);
    return track;
}

Track ShellHit() {
    Rng rng(404);
    Track track(1, 1.0, false);
    SvFilter click(kRate, 3000.0f, 0.8f);
    float phase = 0.0f;
    for (std::int64_t i = 0; i < Track::FrameAt(0.3); ++i) {
        float t = static_cast<float>(i) / kRate;
        click.Process(rng.Bipolar());
        // The thump drops from 210 Hz towards 90 Hz, mostly within the first few hundredths of a
        // second.
        phase += (90.0f + 120.0f * std::exp(-t / 0.02f)) / kRate;
        float s = click.Band() * std::exp(-t / 0.012f) * 1.5f + std::sin(kTwoPi * phase) * std::exp(-t / 0.07f);
        track.Mix(i, s, s);
    }
    MetalRing(track, 0.0, 410.0f, 0.22f, 0.12f);
    // A second ring at three times the base, 3 ms later and half as long. The first lasts 0.6 s,
    // so metal still sounds after the 0.3 s strike above has ended.
    MetalRing(track, 0.003, 1230.0f, 0.08f, 0.06f);
    Reverb(0.3f, 0.5f).Apply(track, 0.3f);
    track.SoftClip(1.4f);
    Finish(track, -1.5f);
    return track;
}

Track Explosion() {
    Rng rng(505);
    Track track(1, 3.2, false);
    SvFilter blast(kRate, 4000.0f, 0.6f);
    SvFilter rumble(kRate, 150.0f, 0.9f);
    SvFilter debris(kRate, 1800.0f, 0.8f);
    float phase = 0.0f;
    float crackleEnv = 0.0f;
    for (std::int64_t i = 0; i < track.Frames(); ++i) {
        float t = static_cast<float>(i) / kRate;
        if (i % 32 == 0) blast.SetCutoff(200.0f + 5000.0f * std::exp(-t / 0.15f));
        float noise = rng.Bipolar();
        blast.Process(noise);
        rumble.Process(noise);
        float attack = std::min(1.0f, t / 0.002f);
        float burst = blast.Low() * std::exp(-t / 0.35f) * 1.4f;
        float roll = rumble.Low() * std::exp(-t / 1.1f) * 3.0f;
        phase += (32.0f + 40.0f * std::exp(-t / 0.2f)) / kRate;
        float sub = std::sin(kTwoPi * phase) * std::exp(-t / 0.8f) * 0.9f;
        // Secondary cracks as debris and ammunition go up.
        if (t > 0.15f && t < 1.6f && rng.Unit() < 0.0004f) crackleEnv = 1.5f * std::exp(-t / 0.8f);
        // The decay is per frame, halving in about 460 frames, so its length in seconds depends on
        // the sample rate.
        crackleEnv *= 0.9985f;
        // The envelope is applied before the filter, which lets the filter ring on after each
        // burst.
        debris.Process(noise * crackleEnv);
        float crackle = debris.Band() * 2.0f;
        float s = (burst + roll + sub + crackle) * attack;
        track.Mix(i, s, s);
    }
    Reverb(0.8f, 0.7f, 0.05f).Apply(track, 0.5f);
    track.SoftClip(1.8f);
    // The rumble is still at about 5% of its envelope when the track ends, so the fade in Finish
    // is what keeps the end from being cut off.
    Finish(track, -1.2f);
    return track;
}

Track GetGold() {
    Track track(1, 0.9, false);
    // Notes are filled by position: start, length, frequency, velocity, pan. Reordering the struct
    // would silently change these calls.
    Bell(track, {0.0, 0.25, Hz(83), 0.8f, 0.0f});
    Bell(track, {0.075, 0.5, Hz(88), 1.0f, 0.0f});
    // A quiet fifth above the second bell, which is also an octave above the first.
    Bell(track, {0.075, 0.5, Hz(95), 0.25f, 0.0f});
    Reverb(0.4f, 0.3f).Apply(track, 0.25f);
    Finish(track, -3.0f);
    return track;
}

Track GetLife() {
    Rng rng(606);
    Track track(1, 1.4, false);
    const int arpeggio[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        Bell(track, {i * 0.07, 0.35, Hz(arpeggio[i]), 0.6f + 0.08f * i, 0.0f});
        // The flute doubles each bell an octave below. It draws from the same generator as the
        // shimmer, so the shimmer's noise depends on these notes.
        Flute(track, {i * 0.07, 0.12, Hz(arpeggio[i] - 12), 0.6f, 0.0f}, rng);
    }
    // A soft shimmer rising under the chime.
    SvFilter air(kRate, 3000.0f, 2.0f);
    for (std::int64_t i = 0; i < Track::FrameAt(0.8); ++i) {
        float t = static_cast<float>(i) / kRate;
        if (i % 32 == 0) air.SetCutoff(2000.0f + 6000.0f * t);
        air.Process(rng.Bipolar());
        float s = air.Band() * std::sin(3.14159265f * t / 0.8f) * 0.05f;
        track.Mix(i, s, s);
    }
    Reverb(0.55f, 0.3f).Apply(track, 0.35f);
    Finish(track, -3.0f);
    return track;
}

Track ClickButton() {
    Rng rng(707);
    Track track(1, 0.09, false);
    SvFilter wood(kRate, 1800.0f, 2.5f);
    for (std::int64_t i = 0; i < track.Frames(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The noise burst is shaped before the filter, so what follows the first few milliseconds
        // is the filter's own ringing at the wood's pitch.
        wood.Process(rng.Bipolar() * std::exp(-t / 0.002f));
        float tone = std::sin(kTwoPi * 1400.0f * t) * std::exp(-t / 0.012f) * 0.5f;
        float s = wood.Band() * 2.0f + tone;
        track.Mix(i, s, s);
    }
    Finish(track, -6.0f);
    return track;
}

Track OpenTips() {
    Track track(1, 1.0, false);
    Bell(track, {0.0, 0.4, Hz(79), 0.8f, 0.0f});
    // A fifth above the first bell, which is still ringing when this one starts.
    Bell(track, {0.12, 0.6, Hz(86), 0.9f, 0.0f});
    Reverb(0.5f, 0.4f).Apply(track, 0.3f);
    Finish(track, -4.0f);
    return track;
}

Track ShipItemChoose() {
    Rng rng(808);
    Track track(1, 0.35, false);
    SvFilter air(kRate, 800.0f, 1.5f);
    for (std::int64_t i = 0; i < track.Frames(); ++i) {
        float t = static_cast<float>(i) / kRate;
        if (i % 16 == 0) air.SetCutoff(700.0f + 4500.0f * t / 0.3f);
        air.Process(rng.Bipolar());
        // Holding the argument at pi keeps the envelope at zero after 0.3 s. Otherwise the sine
        // would turn negative and its square would bring the sound back.
        float env = std::sin(3.14159265f * std::min(1.0f, t / 0.3f));
        float s = air.Band() * env * env;
        track.Mix(i, s, s);
    }
    Finish(track, -6.0f);
    return track;
}

Track GetNewShip() {
    Rng rng(909);
    Track track(1, 2.6, false);
    const double beat = 0.14;
    // G major call: two pick-ups, then the held chord.
    Brass(track, {0.0, beat * 0.8, Hz(67), 0.9f, 0.0f}, 0.8f);
    Brass(track, {beat, beat * 0.8, Hz(67), 0.9f, 0.0f}, 0.8f);
    Brass(track, {2 * beat, beat * 0.8, Hz(71), 0.9f, 0.0f}, 0.8f);
    // The chord, the drums and the bell all start at 3 * beat = 0.42 s; a change to one start time
    // has to be made to all of them.
    for (int pitch : {67, 71, 74, 79}) Brass(track, {3 * beat, 1.1, Hz(pitch), 1.0f, 0.0f}, 0.9f);
    Tom(track, 3 * beat, 70.0f, 0.9f, 0.0f, rng);
    Crash(track, 3 * beat, 0.7f, rng);
    Bell(track, {3 * beat, 0.8, Hz(91), 0.35f, 0.0f});
    Reverb(0.7f, 0.4f).Apply(track, 0.4f);
    Finish(track, -1.5f);
    return track;
}

Track NewRecord() {
    Rng rng(1010);
    Track track(1, 3.4, false);
    const double step = 0.11;
    // A snare roll carries the rising run into a triumphant C major chord.
    for (int i = 0; i < 8; ++i) Snare(track, i * step * 0.5, 0.3f + 0.06f * i, rng);
    const int run[] = {60, 64, 67, 72, 76};
    for (int i = 0; i < 5; ++i) Brass(track, {i * step, step * 0.9, Hz(run[i]), 0.9f, 0.0f}, 0.8f);
    double hold = 5 * step;
    for (int pitch : {60, 64, 67, 72, 79}) Brass(track, {hold, 1.5, Hz(pitch), 1.0f, 0.0f}, 1.0f);
    Kick(track, hold, 1.0f);
    Tom(track, hold, 60.0f, 1.0f, 0.0f, rng);
    Crash(track, hold, 1.0f, rng);
    // The pitch alternates between 84 and 91, a fifth apart, as a sparkle over the held chord.
    for (int i = 0; i < 4; ++i) Bell(track, {hold + 0.2 + i * 0.12, 0.5, Hz(84 + (i % 2) * 7), 0.3f, 0.0f});
    Reverb(0.75f, 0.4f).Apply(track, 0.45f);
    Finish(track, -1.2f);
    return track;
}

Track Result() {
    Rng rng(1111);
    Track track(1, 3.0, false);
    // A gentle plagal close (F to C): the run is over, no drama.
    for (int pitch : {53, 57, 60, 65}) Pad(track, {0.0, 0.7, Hz(pitch), 1.2f, 0.0f});
    // The first chord's release runs on to 1.9 s, so the two blend. With the pad's 1.2 s release
    // this one ends at 0.7 + 1.1 + 1.2 = 3.0 s, exactly the track's length; a longer hold needs a
    // longer track.
    for (int pitch : {48, 55, 60, 64}) Pad(track, {0.7, 1.1, Hz(pitch), 1.2f, 0.0f});
    const int line[] = {72, 69, 67};
    for (int i = 0; i < 3; ++i) Pluck(track, {i * 0.23, 0.5, Hz(line[i]), 0.9f, 0.0f}, rng, 0.6f, 1.2);
    Pluck(track, {0.7, 1.2, Hz(64), 1.0f, 0.0f}, rng, 0.6f, 1.8);
    Bell(track, {0.7, 0.9, Hz(84), 0.35f, 0.0f});
    Reverb(0.7f, 0.4f).Apply(track, 0.45f);
    Finish(track, -3.0f);
    return track;
}

}  // namespace soundgen
