// The synthesiser's instruments. Each one renders a single note or hit into a
// track at a time in seconds; pitched ones take a Note.
#pragma once

#include "tools/soundgen/Rng.h"
#include "tools/soundgen/Track.h"

namespace soundgen {

struct Note {
    double start = 0.0;   // seconds
    double length = 0.0;  // seconds the note is held
    float frequency = 440.0f;
    float velocity = 1.0f;
    float pan = 0.0f;
};

float MidiToHz(float midiNote);
// Attack, decay to sustain, hold, release; 0 after length + release.
float Adsr(double t, double length, double attack, double decay, float sustain, double release);

// Band-limited oscillators (phase in 0..1, step = frequency / sample rate).
float SawWave(float phase, float step);
float PulseWave(float phase, float step, float width);

// Karplus-Strong string: harp and guitar-like plucks.
void Pluck(Track& track, const Note& note, Rng& rng, float brightness, double ring);
// Slow, warm chord pad of detuned saws.
void Pad(Track& track, const Note& note);
// Concertina-like reed voice with a little bellows tremolo.
void Reed(Track& track, const Note& note);
// Breathy flute with delayed vibrato.
void Flute(Track& track, const Note& note, Rng& rng);
// Round plucked bass for calm music.
void SoftBass(Track& track, const Note& note);
// Filtered saw bass with a snappy filter envelope, for driving lines.
void SawBass(Track& track, const Note& note);
// Brass section voice; brightness 0..1 opens the filter.
void Brass(Track& track, const Note& note, float brightness);
// Short bowed-string stab for ostinatos.
void Staccato(Track& track, const Note& note);
// Glockenspiel-like chime with inharmonic partials.
void Bell(Track& track, const Note& note);

void Kick(Track& track, double start, float velocity);
void Snare(Track& track, double start, float velocity, Rng& rng);
void HiHat(Track& track, double start, float velocity, bool open, Rng& rng);
// Low drum; a deep frequency makes a taiko-like war drum.
void Tom(Track& track, double start, float frequency, float velocity, float pan, Rng& rng);
void Crash(Track& track, double start, float velocity, Rng& rng);
void Shaker(Track& track, double start, float velocity, float pan, Rng& rng);

}  // namespace soundgen
