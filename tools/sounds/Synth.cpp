/*
 * Notes are summed as doubles into a buffer whose length is fixed at construction, so they may
 * overlap and be added in any order. Only Finish scales the sum to 16 bits, so a note's amplitude
 * counts relative to the rest of the mix.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

Mix::Mix(double seconds) : m_samples(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0) {}

void Mix::Add(const Note& note)
{
    // Notes shorter than 0.036 s release over a third of their length instead of 12 ms.
    const double release = std::min(0.012, note.length / 3);
    const size_t first = static_cast<size_t>(std::lround(note.start * kSampleRate));
    const size_t count = static_cast<size_t>(std::lround(note.length * kSampleRate));
    double phase = 0;
    for (size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
        const double t = double(i) / kSampleRate;
        double freq = note.freq;
        // The glide is even in pitch, not in Hz: from 210 to 130 it passes about 165 halfway.
        if (note.freqEnd > 0)
            freq = note.freq * std::pow(note.freqEnd / note.freq, t / note.length);
        if (note.vibrato > 0)
            freq *= std::pow(2.0, note.vibrato / 12 * std::sin(2 * M_PI * 6 * t));
        // Summing the phase step by step keeps the wave continuous while glide or vibrato changes
        // the frequency.
        phase += 2 * M_PI * freq / kSampleRate;

        double envelope = note.attack > 0 ? std::min(1.0, t / note.attack) : 1.0;
        if (note.decay > 0)
            envelope *= std::exp(-t / note.decay);
        const double left = note.length - t;
        if (left < release)
            envelope *= left / release;

        double value = 0;
        for (size_t h = 0; h < note.timbre->size(); ++h) {
            // Overtones above half the sample rate would fold back as noise.
            if (freq * double(h + 1) < kSampleRate / 2.0)
                value += (*note.timbre)[h] * std::sin(phase * double(h + 1));
        }
        m_samples[first + i] += note.amp * envelope * value;
    }
}

std::vector<short> Mix::Finish(double peak) const
{
    double loudest = 0;
    for (double s : m_samples)
        loudest = std::max(loudest, std::fabs(s));
    const double gain = loudest > 0 ? peak * 32767 / loudest : 0;
    // At most 110 samples, about 5 ms. The last sample gets factor 0; with under four samples fade
    // is 0 and the division is never reached.
    const size_t fade = std::min<size_t>(m_samples.size() / 4, kSampleRate / 200);
    std::vector<short> out(m_samples.size());
    for (size_t i = 0; i < m_samples.size(); ++i) {
        double v = m_samples[i] * gain;
        const size_t fromEnd = m_samples.size() - i;
        if (fromEnd <= fade)
            v *= double(fromEnd - 1) / double(fade);
        out[i] = static_cast<short>(std::lround(std::clamp(v, -32767.0, 32767.0)));
    }
    return out;
}

double Semitones(int fromA4) { return 440.0 * std::pow(2.0, fromA4 / 12.0); }
