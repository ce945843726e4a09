// The sounds, in the length each role calls for: short bell-like signals for
// the countdown and the laps, a soft low bump for a miss, small tunes for the
// end of a game. Notes are named in semitones from A4.
#include "Cues.h"

#include "Synth.h"

namespace {

// Note names as semitones from A4.
enum : int { A3 = -12, C4 = -9, E4 = -5, G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5, E5 = 7, F5 = 8, G5 = 10,
             A5 = 12, B5 = 14, C6 = 15, D6 = 17, E6 = 19, G6 = 22, C7 = 27 };

Note Tone(double start, double length, int pitch, double amp, const Timbre& timbre, double decay)
{
    Note n;
    n.start = start;
    n.length = length;
    n.freq = Semitones(pitch);
    n.amp = amp;
    n.timbre = &timbre;
    n.decay = decay;
    return n;
}

// One clear beep for each of "3", "2" and "1".
std::vector<short> CountdownBeep()
{
    Mix mix(0.55);
    mix.Add(Tone(0, 0.55, A5, 1.0, kBell, 0.14));
    mix.Add(Tone(0, 0.55, A4, 0.25, kBell, 0.20));
    return mix.Finish(0.55);
}

// "Go!": a quick pick-up into a higher, ringing chord.
std::vector<short> GoSignal()
{
    Mix mix(0.80);
    mix.Add(Tone(0, 0.09, A5, 0.8, kBell, 0.05));
    mix.Add(Tone(0.08, 0.72, E6, 1.0, kBell, 0.25));
    mix.Add(Tone(0.08, 0.72, A5, 0.5, kBell, 0.30));
    mix.Add(Tone(0.08, 0.72, C6 + 1, 0.35, kBell, 0.30));  // C sharp: an A major chord
    return mix.Finish(0.55);
}

// Pausing and resuming: two soft falling mallet notes.
std::vector<short> PauseChime()
{
    Mix mix(0.78);
    mix.Add(Tone(0, 0.32, E5, 1.0, kMallet, 0.12));
    mix.Add(Tone(0.26, 0.52, B4, 1.0, kMallet, 0.16));
    return mix.Finish(0.5);
}

// The end of a game: three falling notes.
std::vector<short> EndOfGame()
{
    Mix mix(0.71);
    mix.Add(Tone(0, 0.2, G5, 1.0, kBell, 0.10));
    mix.Add(Tone(0.14, 0.2, E5, 1.0, kBell, 0.10));
    mix.Add(Tone(0.28, 0.43, C5, 1.0, kBell, 0.16));
    return mix.Finish(0.5);
}

// A mistyped character: a short, soft, low bump.
std::vector<short> SoftMiss()
{
    Mix mix(0.16);
    Note n = Tone(0, 0.16, A3, 1.0, kChip, 0.05);
    n.freq = 210;
    n.freqEnd = 130;
    n.attack = 0.004;
    mix.Add(n);
    return mix.Finish(0.4);
}

// The lap tick (and the click of a link): a bright, very short tick.
std::vector<short> LapTick()
{
    Mix mix(0.06);
    Note n = Tone(0, 0.06, A5 + 12, 1.0, kBell, 0.015);
    n.attack = 0.001;
    mix.Add(n);
    return mix.Finish(0.5);
}

// One second before the lap: three pips like a time signal.
std::vector<short> LapWarning()
{
    Mix mix(0.78);
    for (int i = 0; i < 3; ++i)
        mix.Add(Tone(i * 0.26, i < 2 ? 0.13 : 0.26, C6, 1.0, kBell, i < 2 ? 0.05 : 0.09));
    return mix.Finish(0.5);
}

// The rows have reached the top: a falling, wavering slide.
std::vector<short> FallingSlide()
{
    Mix mix(0.91);
    Note n = Tone(0, 0.91, A5, 1.0, kChip, 0.6);
    n.freqEnd = Semitones(A3);
    n.vibrato = 0.6;
    n.attack = 0.01;
    mix.Add(n);
    return mix.Finish(0.45);
}

// "GAME OVER": a slow falling tune in a minor key.
std::vector<short> GameOverTune()
{
    Mix mix(3.57);
    const struct { double start, length; int pitch; } melody[] = {
        {0.0, 0.42, E5}, {0.4, 0.42, D5}, {0.8, 0.42, C5}, {1.2, 0.42, B4},
        {1.6, 0.82, A4}, {2.4, 0.32, E4}, {2.7, 0.87, A3},
    };
    for (const auto& m : melody) {
        Note n = Tone(m.start, m.length, m.pitch, 1.0, kOrgan, 0.5);
        n.attack = 0.02;
        mix.Add(n);
    }
    mix.Add(Tone(0.0, 1.6, A3, 0.35, kOrgan, 1.2));
    mix.Add(Tone(1.6, 1.1, E4 - 12, 0.35, kOrgan, 0.8));
    mix.Add(Tone(2.7, 0.87, A3 - 12, 0.4, kOrgan, 0.6));
    return mix.Finish(0.5);
}

// A name was entered but the result is not among the shown eight: a
// small sigh of two notes.
std::vector<short> NotRanked()
{
    Mix mix(0.91);
    mix.Add(Tone(0, 0.36, D5, 1.0, kMallet, 0.18));
    mix.Add(Tone(0.3, 0.61, A4, 1.0, kMallet, 0.25));
    return mix.Finish(0.45);
}

// A new best: a rising fanfare, a second rising run and a bright final
// chord with a few sparkles.
std::vector<short> NewBestTune()
{
    Mix mix(5.37);
    const int rise[] = {C5, E5, G5, C6, E6, G6};
    for (int i = 0; i < 6; ++i)
        mix.Add(Tone(i * 0.15, 0.3, rise[i], 1.0, kBell, 0.2));
    for (int pitch : {C6, E6, G6})
        mix.Add(Tone(0.9, 1.5, pitch, 0.5, kOrgan, 0.7));
    const int run[] = {G5, A5, B5, C6, D6, E6, G6};
    for (int i = 0; i < 7; ++i)
        mix.Add(Tone(2.5 + i * 0.12, 0.25, run[i], 0.9, kBell, 0.15));
    for (int pitch : {C6, E6, G6, C7})
        mix.Add(Tone(3.4, 1.97, pitch, 0.5, kOrgan, 0.9));
    mix.Add(Tone(3.4, 1.97, C4, 0.5, kOrgan, 1.2));
    for (int i = 0; i < 4; ++i)
        mix.Add(Tone(3.7 + i * 0.3, 0.3, C7 + (i % 2 ? 7 : 4), 0.25, kBell, 0.08));
    return mix.Finish(0.55);
}

// A place on the sheet: a cheerful rising phrase and a ringing chord.
std::vector<short> RankedTune()
{
    Mix mix(3.77);
    const int phrase[] = {G5, A5, B5, D6};
    for (int i = 0; i < 4; ++i)
        mix.Add(Tone(i * 0.2, 0.35, phrase[i], 1.0, kMallet, 0.2));
    const int arpeggio[] = {C6, E6, G6};
    for (int i = 0; i < 3; ++i)
        mix.Add(Tone(0.9 + i * 0.15, 0.4, arpeggio[i], 1.0, kBell, 0.2));
    for (int pitch : {C6, E6})
        mix.Add(Tone(1.8, 1.97, pitch, 0.6, kOrgan, 0.7));
    mix.Add(Tone(1.8, 1.97, C4, 0.4, kOrgan, 0.9));
    return mix.Finish(0.5);
}

// The pointer over a link: a soft, short upward blip.
std::vector<short> HoverBlip()
{
    Mix mix(0.14);
    Note n = Tone(0, 0.14, A5, 1.0, kBell, 0.05);
    n.freq = 1150;
    n.freqEnd = 1500;
    mix.Add(n);
    return mix.Finish(0.3);
}

}  // namespace

std::vector<CueSound> MakeCueSounds()
{
    return {
        {kCueCountdown, "countdown beep", CountdownBeep()},
        {kCuePause, "pause and resume", PauseChime()},
        {kCueGameEnd, "end of a game", EndOfGame()},
        {kCueGo, "go", GoSignal()},
        {kCueMiss, "miss", SoftMiss()},
        {kCueLapTick, "lap tick, link click", LapTick()},
        {kCueLapWarning, "lap warning", LapWarning()},
        {kCueRowsAtTop, "rows at the top", FallingSlide()},
        {kCueGameOver, "game over tune", GameOverTune()},
        {kCueNotRanked, "not among the eight", NotRanked()},
        {kCueNewBest, "new best tune", NewBestTune()},
        {kCueRanked, "ranked tune", RankedTune()},
        {kCueLinkHover, "pointer over a link", HoverBlip()},
    };
}
