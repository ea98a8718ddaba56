// Both loops are written out as notes on a bar grid and rendered into
// wrapping tracks, so their reverb and last notes ring into the first bar.
#include "tools/soundgen/Music.h"

#include <cmath>

#include "tools/soundgen/Instruments.h"
#include "tools/soundgen/Reverb.h"
#include "tools/soundgen/SvFilter.h"

namespace soundgen {
namespace {

// Turns the chord and melody tables into two rendered loops, each built on a wet track that
// receives reverb and a dry track that is added to it afterwards. A loop first walks its bars,
// deriving accompaniment and drums from each chord, and then lays the melody over the whole grid.
// Notes are placed in eighths and converted to seconds, so tables and bar counts must agree. The
// finishing order matters: reverb, then the sum of both tracks, then level. Each loop seeds its
// own Rng with a constant, so neither depends on the other having run.
struct Chord {
    int root;   // bass note
    int third;  // semitones above the root: 3 minor, 4 major
};

// A melody note on an eighth-note grid.
struct MelodyNote {
    int pitch;
    int start;
    int length;
};

float Hz(int midi) { return MidiToHz(static_cast<float>(midi)); }

// --- Menu ---------------------------------------------------------------

constexpr double kMenuEighth = 1.0 / 3.0;  // 6/8 at 60 dotted crotchets a minute
// Sixteen bars of six eighths make 96 eighths, which is exactly where the last melody note ends
// (93 + 3). A different bar count needs a new chord table and melody.
constexpr int kMenuBars = 16;

const Chord kMenuChords[kMenuBars] = {
    {38, 4}, {45, 4}, {47, 3}, {43, 4}, {38, 4}, {43, 4}, {40, 3}, {45, 4},
    {43, 4}, {38, 4}, {47, 3}, {42, 3}, {43, 4}, {38, 4}, {40, 3}, {45, 4},
};

const MelodyNote kMenuMelody[] = {
    {66, 0, 3},  {69, 3, 1},  {74, 4, 2},  {73, 6, 3},  {71, 9, 1},  {69, 10, 2}, {71, 12, 2}, {69, 14, 1},
    {66, 15, 3}, {67, 18, 3}, {71, 21, 3}, {69, 24, 3}, {66, 27, 1}, {69, 28, 1}, {74, 29, 1}, {76, 30, 3},
    {74, 33, 1}, {71, 34, 2}, {67, 36, 2}, {71, 38, 1}, {76, 39, 2}, {74, 41, 1}, {73, 42, 6}, {74, 48, 3},
    {71, 51, 1}, {74, 52, 2}, {78, 54, 3}, {76, 57, 1}, {74, 58, 2}, {74, 60, 2}, {73, 62, 1}, {71, 63, 3},
    {69, 66, 3}, {73, 69, 3}, {71, 72, 3}, {67, 75, 1}, {71, 76, 1}, {74, 77, 1}, {69, 78, 3}, {66, 81, 3},
    {67, 84, 2}, {66, 86, 1}, {64, 87, 3}, {64, 90, 2}, {69, 92, 1}, {73, 93, 3},
};

void MenuWaves(Track& track, Rng& rng) {
    // The 32 s loop holds four whole swells of 8 s, so both ends of the loop fall where the swell
    // is zero and the seam is silent. A period that does not divide the loop length would cut a
    // wave off.
    const double period = 8.0;
    SvFilter surf(kSampleRate, 500.0f, 0.6f);
    SvFilter surfRight(kSampleRate, 500.0f, 0.6f);
    for (std::int64_t f = 0; f < track.Frames(); ++f) {
        double t = static_cast<double>(f) / kSampleRate;
        float swell = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * 3.14159265 * t / period));
        // The cutoff follows the swell only every 64 frames, about 1.5 ms, because each change
        // recomputes a tangent. Frame 0 also qualifies, so the 500 Hz given at construction is
        // never heard.
        if (f % 64 == 0) {
            surf.SetCutoff(250.0f + 900.0f * swell * swell);
            surfRight.SetCutoff(300.0f + 800.0f * swell * swell);
        }
        // Each side filters its own random draw, which keeps left and right uncorrelated and the
        // surf wide.
        surf.Process(rng.Bipolar());
        surfRight.Process(rng.Bipolar());
        float gain = swell * swell * 0.05f;
        track.Mix(f, surf.Low() * gain, surfRight.Low() * gain);
    }
}

// --- Battle -------------------------------------------------------------

constexpr double kBattleEighth = 60.0 / 140.0 / 2.0;
constexpr int kBattleBars = 20;

const Chord kBattleChords[kBattleBars] = {
    {40, 3}, {40, 3}, {36, 4}, {38, 4},                                   // intro
    {40, 3}, {36, 4}, {38, 4}, {40, 3}, {40, 3}, {36, 4}, {38, 4}, {35, 4},  // theme
    {45, 3}, {40, 3}, {36, 4}, {38, 4}, {45, 3}, {40, 3}, {36, 4}, {35, 4},  // climb
};

// Starts at bar 4.
const MelodyNote kBattleMelody[] = {
    {64, 0, 2},   {71, 2, 6},   {72, 8, 3},   {71, 11, 1},  {69, 12, 2},  {67, 14, 2},  {66, 16, 2},
    {69, 18, 2},  {74, 20, 4},  {71, 24, 6},  {67, 30, 1},  {71, 31, 1},  {76, 32, 3},  {74, 35, 1},
    {71, 36, 2},  {67, 38, 2},  {76, 40, 2},  {79, 42, 2},  {76, 44, 2},  {72, 46, 2},  {74, 48, 3},
    {72, 51, 1},  {71, 52, 2},  {69, 54, 2},  {71, 56, 4},  {75, 60, 4},  {76, 64, 4},  {72, 68, 2},
    {69, 70, 2},  {71, 72, 6},  {67, 78, 2},  {72, 80, 2},  {76, 82, 2},  {79, 84, 4},  {78, 88, 3},
    {76, 91, 1},  {74, 92, 4},  {72, 96, 2},  {76, 98, 2},  {81, 100, 4}, {79, 104, 3}, {78, 107, 1},
    {76, 108, 4}, {76, 112, 2}, {74, 114, 2}, {72, 116, 2}, {71, 118, 2}, {71, 120, 4}, {75, 124, 2},
    {78, 126, 2},
};

void BattleFill(Track& drums, double barStart, Rng& rng) {
    const float toms[] = {220.0f, 190.0f, 160.0f, 130.0f, 110.0f, 95.0f, 85.0f, 75.0f};
    for (int i = 0; i < 8; ++i) {
        // Eight hits spaced a quarter of an eighth apart fill the last two eighths of the bar,
        // from 6 up to 7.75, and so lead straight into the next downbeat.
        double at = barStart + 6 * kBattleEighth + i * kBattleEighth * 0.25;
        Tom(drums, at, toms[i], 0.55f + 0.05f * i, -0.5f + 0.14f * i, rng);
    }
}

}  // namespace

Track MenuMusic() {
    const double bar = 6 * kMenuEighth;
    Rng rng(0x5EA5);
    Track wet(2, kMenuBars * bar, true);
    Track dry(2, kMenuBars * bar, true);
    for (int b = 0; b < kMenuBars; ++b) {
        const Chord& chord = kMenuChords[b];
        double start = b * bar;
        int r = chord.root + 12;
        int fifth = r + 7;
        int third = r + chord.third;
        // The harp climbs and falls back: a root of 38 with a major third gives 50, 57, 62, 66,
        // 62, 57.
        const int arpeggio[6] = {r, fifth, r + 12, third + 12, r + 12, fifth};
        for (int e = 0; e < 6; ++e) {
            float accent = (e == 0 || e == 3) ? 1.0f : 0.7f;
            Pluck(wet, {start + e * kMenuEighth, 1.4, Hz(arpeggio[e]), 1.2f * accent, -0.35f + 0.14f * e}, rng,
                  0.45f, 1.6);
        }
        // The pad grows louder at bar 8, which is eighth 48, the same point where the flute joins
        // the melody below.
        float padLevel = b < 8 ? 0.25f : 0.4f;
        for (int pitch : {r, third, fifth}) Pad(wet, {start, bar - 0.1, Hz(pitch), padLevel, 0.0f});
        SoftBass(dry, {start, 3 * kMenuEighth - 0.05, Hz(chord.root), 0.75f, 0.0f});
        // The second bass note is the fifth, dropped an octave when the root is above 40. Root 38
        // goes up to 45 while root 45 goes down to 40, so the line stays between 37 and 47.
        SoftBass(dry, {start + 3 * kMenuEighth, 2 * kMenuEighth, Hz(chord.root + 7 - 12 * (chord.root > 40)), 0.5f,
                       0.0f});
        Tom(wet, start, 72.0f, 0.45f, 0.0f, rng);
        Tom(wet, start + 3 * kMenuEighth, 80.0f, 0.22f, 0.1f, rng);
        for (int e = 0; e < 6; ++e) {
            Shaker(dry, start + e * kMenuEighth, e == 0 || e == 3 ? 0.6f : 0.35f, 0.4f, rng);
        }
    }
    for (const MelodyNote& n : kMenuMelody) {
        double start = n.start * kMenuEighth;
        // The 0.04 s taken off separates notes that follow each other directly, such as the two
        // 74s at eighths 58 and 60.
        double length = n.length * kMenuEighth - 0.04;
        Reed(wet, {start, length, Hz(n.pitch), 1.0f, -0.1f});
        if (n.start >= 48) Flute(wet, {start, length, Hz(n.pitch + 12), 0.6f, 0.3f}, rng);
    }
    // The waves go to the dry track, so like the bass and shaker they get no reverb.
    MenuWaves(dry, rng);
    // Reverb has to run before the dry track is added, or it would colour the bass, shaker and
    // waves as well.
    Reverb(0.78f, 0.45f, 0.02f).Apply(wet, 0.9f);
    wet.AddFrom(dry, 1.0f);
    wet.NormalizePeak(-1.5f);
    return wet;
}

Track BattleMusic() {
    const double bar = 8 * kBattleEighth;
    Rng rng(0xBA771E);
    Track wet(2, kBattleBars * bar, true);
    Track dry(2, kBattleBars * bar, true);
    for (int b = 0; b < kBattleBars; ++b) {
        const Chord& chord = kBattleChords[b];
        double start = b * bar;
        bool intro = b < 4;
        bool climb = b >= 12;
        int r = chord.root;
        int third = r + chord.third;
        // Bass: driving quavers with octave kicks.
        const int octave[8] = {0, 0, 0, 12, 0, 0, 12, 0};
        for (int e = 0; e < 8; ++e) {
            SawBass(dry, {start + e * kBattleEighth, kBattleEighth * 0.7, Hz(r + octave[e]), e % 2 ? 0.45f : 0.6f,
                          0.0f});
        }
        // Brass stabs in 3+3+2 in the intro, sustained low brass in the climb.
        if (intro) {
            const int stabAt[3] = {0, 3, 6};
            for (int s : stabAt) {
                // Root, third and fifth one octave above the bass: for root 40 with a minor third,
                // 52, 55 and 59.
                for (int pitch : {r + 12, third + 12, r + 19}) {
                    Brass(wet, {start + s * kBattleEighth, kBattleEighth * 1.4, Hz(pitch), 0.85f, 0.0f}, 0.7f);
                }
            }
        } else {
            for (int s = 0; s < 16; ++s) {
                const int pattern[4] = {r + 24, r + 31, third + 24, r + 31};
                // Notes above 70 drop an octave to keep the ostinato under the melody's high
                // notes. For root 40 minor the pattern 64, 71, 67, 71 becomes 64, 59, 67, 59.
                int pitch = pattern[s % 4] - (pattern[s % 4] > 70 ? 12 : 0);
                Staccato(wet, {start + s * kBattleEighth * 0.5, kBattleEighth * 0.35, Hz(pitch), s % 4 ? 0.7f : 1.0f,
                               s % 2 ? 0.4f : -0.4f});
            }
            if (climb) {
                for (int pitch : {r + 12, third + 12, r + 19}) {
                    Brass(wet, {start, bar - 0.1, Hz(pitch), 0.4f, 0.0f}, 0.2f);
                }
            } else {
                for (int pitch : {r + 12, third + 12, r + 19}) Pad(wet, {start, bar - 0.05, Hz(pitch), 0.4f, 0.0f});
            }
        }
        // Drums.
        Tom(wet, start, 58.0f, 1.0f, 0.0f, rng);
        if (intro || climb) Tom(wet, start + 3 * kBattleEighth, 62.0f, 0.7f, -0.2f, rng);
        // The -1 marks an unused slot that the loop below skips; only the climb has a fourth kick,
        // on the last eighth.
        const int kicks[4] = {0, 3, 4, climb ? 7 : -1};
        for (int k : kicks) {
            if (k >= 0) Kick(dry, start + k * kBattleEighth, 0.9f);
        }
        // The kit enters in steps during the intro: kicks from bar 0, hats from bar 1 and snares
        // from bar 2.
        if (b >= 2) {
            Snare(dry, start + 2 * kBattleEighth, 0.9f, rng);
            Snare(dry, start + 6 * kBattleEighth, 1.0f, rng);
        }
        int hatsPerBar = climb ? 16 : 8;
        if (b >= 1) {
            for (int h = 0; h < hatsPerBar; ++h) {
                // Hats share the bar evenly, so 16 of them fall on half eighths. The accent test
                // divides by hatsPerBar / 4 and therefore gives four accents per bar at either
                // density.
                double at = start + h * bar / hatsPerBar;
                bool offbeatOpen = !climb && h % 2 == 1 && h == 7;
                HiHat(dry, at, (h % (hatsPerBar / 4)) == 0 ? 1.0f : 0.6f, offbeatOpen, rng);
            }
        }
        if (b == 0 || b == 4 || b == 12) Crash(wet, start, 1.0f, rng);
        // These are the last bars of the intro, theme and climb. The fill in bar 19 leads back
        // into the crash at bar 0 when the loop repeats.
        if (b == 3 || b == 11 || b == 19) BattleFill(wet, start, rng);
    }
    for (const MelodyNote& n : kBattleMelody) {
        // The 32 eighths skip the four intro bars. The last note starts at 32 + 126 = 158 and
        // lasts 2, ending exactly at the loop's 160 eighths.
        double start = (4 * 8 + n.start) * kBattleEighth;
        Brass(wet, {start, n.length * kBattleEighth - 0.03, Hz(n.pitch), 1.0f, 0.05f}, 0.9f);
        Brass(wet, {start, n.length * kBattleEighth - 0.03, Hz(n.pitch - 12), 0.5f, -0.05f}, 0.5f);
    }
    Reverb(0.7f, 0.5f, 0.015f).Apply(wet, 0.55f);
    // The dry track gets a smaller room at a lower level, enough to join the kit and bass to the
    // rest without blurring them.
    Reverb(0.35f, 0.6f).Apply(dry, 0.2f);
    wet.AddFrom(dry, 1.0f);
    // Saturation works relative to the peak of what it is given, so it must follow the sum of both
    // tracks.
    wet.SoftClip(1.3f);
    wet.NormalizePeak(-1.5f);
    return wet;
}

}  // namespace soundgen
