#pragma once
// A tiny additive synthesizer: notes of a few harmonics with an attack, an
// exponential decay and a short release, mixed into one mono buffer.
#include <cstddef>
#include <vector>

constexpr int kSampleRate = 22050;

// Relative strengths of harmonics 1, 2, 3, ...
using Timbre = std::vector<double>;

// A bell-like tone: strong fundamental, soft overtones.
const Timbre kBell = {1.0, 0.28, 0.08, 0.03};
// Odd harmonics, as a gentle square wave: bright but not harsh.
const Timbre kChip = {1.0, 0.0, 0.22, 0.0, 0.08, 0.0, 0.03};
// A wooden mallet: fundamental and its fourth harmonic.
const Timbre kMallet = {1.0, 0.0, 0.0, 0.18};
// A small organ: fundamental and two octaves.
const Timbre kOrgan = {1.0, 0.45, 0.0, 0.18};

struct Note {
    double start = 0;     // seconds from the start of the sound
    double length = 0;    // seconds
    double freq = 440;    // Hz at the start
    double freqEnd = 0;   // Hz at the end (0: no glide)
    double amp = 1;
    const Timbre* timbre = &kBell;
    double attack = 0.005;  // seconds
    double decay = 0;       // time constant of the exponential decay, 0: none
    double vibrato = 0;     // depth in semitones, at 6 Hz
};

class Mix {
public:
    explicit Mix(double seconds);
    void Add(const Note& note);
    // Scales the mix so that its loudest sample reaches `peak` (0..1) and
    // fades the last few milliseconds out, so the sound ends without a click.
    std::vector<short> Finish(double peak) const;

private:
    std::vector<double> m_samples;
};

// The frequency of a note given in semitones from A4 (440 Hz).
double Semitones(int fromA4);
