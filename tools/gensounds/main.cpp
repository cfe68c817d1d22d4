// gensounds: writes the game's placeholder sound clips as small WAV files (mono, 11025 Hz, 8-bit).
// Every clip is synthesised from a short recipe, so the output is the same on every run and machine:
//
//   gensounds --out assets/bundles/vk_sounds [--only TouchButton,Pickup] [--list]
//
// The clips in assets/bundles/vk_sounds are this program's output; a content test checks they match.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Turns a table of named recipes into WAV files. main picks recipes, each recipe mixes Tone and
// Hiss layers into one buffer of samples, and Wav limits the mix and packs it into bytes. Layers
// are added to what is already there and lengthen the buffer when needed, so a clip ends where its
// longest-reaching layer ends. Noise seeds are fixed numbers in the recipes, which is what makes
// the output repeatable. A change to the sample rate, the envelope or the noise generator alters
// many clips at once, and the stored clips then have to be written again.
constexpr int kRate = 11025;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>; // -1..1

enum class Wave { Sine, Square, Triangle, Saw };

// Takes the phase in whole cycles, not radians, and keeps only its fraction, so the caller can let
// it grow without limit. A phase of 2.25 gives p = 0.25: sine 1, square 1, triangle 0, saw -0.5.
double Oscillator(Wave wave, double phase) {
    double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * kPi * p);
    case Wave::Square:
        return p < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle:
        // The two halves meet at 1 when p is 0.5, and the second returns to -1 where the first
        // begins, so the wave has no jump.
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw:
        return 2 * p - 1;
    }
    // Reached only by a value outside the four enumerators.
    return 0;
}

// Rounds to the nearest sample: 0.25 seconds is 2756.25, so 2756 samples. Times must not be
// negative, because a negative count would turn into a huge size_t.
size_t Frames(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}

// Attack then exponential decay; `decay` is the time constant in seconds.
double Envelope(double t, double attack, double decay) {
    // The level climbs in a straight line from 0 to 1 during the attack, then falls to about 0.37
    // of the peak after each further decay time. With attack 0.005 and decay 0.05 it is 0.5 at
    // 0.0025 seconds and 0.37 at 0.055. The decay must be above 0, or the first sample after the
    // attack could be 0/0.
    if (t < attack) {
        return attack > 0 ? t / attack : 1.0;
    }
    return std::exp(-(t - attack) / decay);
}

// A deterministic noise source (the same sequence for the same seed on every machine).
class Noise {
public:
    // The multiplication wraps at 32 bits, which is well defined for unsigned numbers, and spreads
    // neighbouring seeds far apart. Loops that use seed + i therefore get a different noise for
    // each repeat.
    explicit Noise(std::uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    double Next() {
        m_state = m_state * 1664525u + 1013904223u;
        // Uses the upper 24 bits, since the low bits of this kind of generator repeat quickly. The
        // shifted value runs from 0 to 16777215; dividing by 8388608 and taking away 1 gives -1 up
        // to just below 1.
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t m_state;
};

// The recipes fill this by position, so the order of the fields matters: nearly all are doubles,
// and a field inserted in the middle would shift the values without an error. Fields left off the
// end keep their defaults, which is how most tones go without vibrato.
struct Tone {
    double start = 0; // seconds into the clip
    double length = 0.1;
    double fromHz = 440;
    double toHz = 440;
    Wave wave = Wave::Sine;
    double volume = 0.6;
    double attack = 0.005;
    double decay = 0.05;
    // Zero turns the vibrato off, whatever the depth.
    double vibratoHz = 0;
    double vibratoDepth = 0; // fraction of the frequency
};

// Also filled by position. The flutter comes last, so a recipe that wants it has to give a
// smoothing and a seed as well.
struct Hiss {
    double start = 0;
    double length = 0.2;
    double volume = 0.4;
    double attack = 0.002;
    double decay = 0.05;
    double smoothing = 0.0; // 0 = white; towards 1 = darker
    std::uint32_t seed = 1;
    double flutterHz = 0; // amplitude flutter, for crackles and saws
};

// Only ever grows the buffer. Samples already mixed stay as they are, and the new ones start as
// silence.
void Ensure(Samples& out, size_t frames) {
    if (out.size() < frames) {
        out.resize(frames, 0.0);
    }
}

// Mixes one tone into the buffer, sliding evenly from the first pitch to the second over its
// length. The tone stops at its length even if the envelope has not yet faded, so a long decay
// ends in a cut.
void Add(Samples& out, const Tone& t) {
    const size_t begin = Frames(t.start);
    const size_t n = Frames(t.length);
    Ensure(out, begin + n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double time = static_cast<double>(i) / kRate;
        // Progress from 0 at the first sample to 1 at the last; the test avoids dividing by zero
        // for a tone of one sample. For a slide from 600 to 1250 Hz, the middle is at 925 Hz.
        double k = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0;
        double hz = t.fromHz + (t.toHz - t.fromHz) * k;
        if (t.vibratoHz > 0) {
            // Swings the pitch by the depth on both sides: 120 Hz with a depth of 0.05 moves
            // between 114 and 126 Hz.
            hz *= 1 + t.vibratoDepth * std::sin(2 * kPi * t.vibratoHz * time);
        }
        // The phase is summed sample by sample because the pitch changes. Working it out as
        // frequency times time would apply the whole elapsed time to the newest pitch and make
        // slides overshoot.
        phase += hz / kRate;
        // Added, not assigned, so layers overlap. The sum may pass 1 here; Wav limits it at the
        // end.
        out[begin + i] += t.volume * Envelope(time, t.attack, t.decay) * Oscillator(t.wave, phase);
    }
}

void Add(Samples& out, const Hiss& h) {
    const size_t begin = Frames(h.start);
    const size_t n = Frames(h.length);
    Ensure(out, begin + n);
    // Each hiss starts its own generator from its seed, so its sound does not depend on the layers
    // mixed before it.
    Noise noise(h.seed);
    double last = 0;
    for (size_t i = 0; i < n; ++i) {
        double time = static_cast<double>(i) / kRate;
        // A simple low-pass filter: with smoothing 0.7, each value is 70% of the last one and 30%
        // new noise. The weights add up to 1, so the result stays within -1 to 1. Smoothing 0
        // passes the noise unchanged, and 1 would give silence.
        last = last * h.smoothing + noise.Next() * (1 - h.smoothing);
        // Swings between 0 and 1, starting at 0.5, so it changes the loudness and never flips the
        // sign.
        double flutter = h.flutterHz > 0 ? 0.5 + 0.5 * std::sin(2 * kPi * h.flutterHz * time) : 1.0;
        out[begin + i] += h.volume * Envelope(time, h.attack, h.decay) * flutter * last;
    }
}

// A tune of equal-length notes (0 is a rest), for the music loops.
void Tune(Samples& out, const std::vector<double>& notes, double noteLength, Wave wave, double volume) {
    // Note i starts at i times the note length. A rest adds no samples, so one at the end does not
    // lengthen the clip: sixteen slots of 0.25 seconds with a final rest stop at 3.75 seconds.
    for (size_t i = 0; i < notes.size(); ++i) {
        // Note never returns 0, which leaves 0 free to mean a rest.
        if (notes[i] > 0) {
            // The decay follows the note length. A note of 0.25 seconds has a decay of 0.15 and
            // has dropped to about a fifth of its volume when the next one starts.
            Add(out, Tone{static_cast<double>(i) * noteLength, noteLength, notes[i], notes[i], wave, volume,
                          0.01, noteLength * 0.6});
        }
    }
}

// Twelve semitones double the frequency: Note(12) is 880 Hz, Note(3) about 523 Hz, and Note(-9)
// about 262 Hz.
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Each step is a burst of noise over a short thud that drops to 80% of its pitch. The pitch, the
// smoothing and the gap are what set the kinds of ground apart, and the seed rises by one per step
// so that no two steps in a clip use the same noise.
void Steps(Samples& out, int count, double gap, double pitchHz, double smoothing, std::uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        double at = i * gap;
        Add(out, Hiss{at, 0.12, 0.5, 0.002, 0.03, smoothing, seed + static_cast<std::uint32_t>(i)});
        Add(out, Tone{at, 0.08, pitchHz, pitchHz * 0.8, Wave::Sine, 0.4, 0.002, 0.02});
    }
}

// The name is the file name without its ending and also the word matched by --only, so it must be
// unique: a second recipe with the same name would overwrite the first one's file.
struct Recipe {
    const char* name;
    std::function<void(Samples&)> build;
};

// Built once, on the first call, and shared after that. Listing and writing both follow this
// order.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"TouchButton",
         [](Samples& s) {
             Add(s, Tone{0, 0.06, 1400, 1400, Wave::Sine, 0.6, 0.002, 0.015});
         }},
        {"Pickup",
         [](Samples& s) {
             Add(s, Tone{0, 0.18, 600, 1250, Wave::Triangle, 0.6, 0.005, 0.08});
         }},
        {"ElectricBrakeSwitch",
         [](Samples& s) {
             Add(s, Hiss{0, 0.03, 0.7, 0.001, 0.008, 0, 3});
             Add(s, Tone{0.01, 0.2, 110, 70, Wave::Square, 0.4, 0.002, 0.05});
         }},
        {"Electrify",
         [](Samples& s) {
             // A buzz whose pitch wobbles nine times a second, under noise that flutters 23 times
             // a second; the two rates differ, so they drift against each other.
             Add(s, Tone{0, 0.6, 120, 120, Wave::Saw, 0.35, 0.01, 0.5, 9, 0.05});
             Add(s, Hiss{0, 0.6, 0.25, 0.01, 0.4, 0, 5, 23});
         }},
        {"IronGateMove",
         [](Samples& s) {
             Add(s, Tone{0, 0.8, 80, 95, Wave::Square, 0.25, 0.05, 0.6});
             Add(s, Hiss{0, 0.8, 0.3, 0.05, 0.6, 0.7, 7});
         }},
        {"OpenBox",
         [](Samples& s) {
             Add(s, Hiss{0, 0.1, 0.6, 0.001, 0.02, 0.5, 11});
             Add(s, Tone{0, 0.25, 300, 240, Wave::Triangle, 0.5, 0.002, 0.06});
         }},
        {"OpenBox2",
         [](Samples& s) {
             Add(s, Tone{0, 0.15, 320, 260, Wave::Triangle, 0.5, 0.002, 0.04});
             Add(s, Tone{0.16, 0.2, 420, 360, Wave::Triangle, 0.5, 0.002, 0.05});
             Add(s, Hiss{0.16, 0.08, 0.4, 0.001, 0.02, 0.5, 13});
         }},
        {"OpenDoor",
         [](Samples& s) {
             Add(s, Tone{0, 0.6, 200, 340, Wave::Saw, 0.3, 0.05, 0.5, 14, 0.04});
         }},
        {"OpenDrawer",
         [](Samples& s) {
             Add(s, Hiss{0, 0.4, 0.45, 0.03, 0.3, 0.8, 17});
         }},
        {"Unlocking",
         [](Samples& s) {
             // Two clicks 0.06 seconds apart, then two overlapping notes seven semitones apart, a
             // fifth. The last one starts at 0.18 and ends the clip at 0.43 seconds.
             Add(s, Tone{0, 0.03, 2000, 2000, Wave::Square, 0.4, 0.001, 0.008});
             Add(s, Tone{0.06, 0.03, 2400, 2400, Wave::Square, 0.4, 0.001, 0.008});
             Add(s, Tone{0.12, 0.25, Note(3), Note(3), Wave::Sine, 0.5, 0.005, 0.1});
             Add(s, Tone{0.18, 0.25, Note(10), Note(10), Wave::Sine, 0.4, 0.005, 0.12});
         }},
        {"OpenIronDoor",
         [](Samples& s) {
             Add(s, Tone{0, 0.9, 90, 60, Wave::Saw, 0.35, 0.05, 0.7});
             Add(s, Hiss{0, 0.9, 0.25, 0.05, 0.7, 0.85, 19});
         }},
        {"OpenCabinet",
         [](Samples& s) {
             Add(s, Tone{0, 0.4, 260, 380, Wave::Saw, 0.3, 0.03, 0.3, 18, 0.05});
         }},
        {"P1_2",
         [](Samples& s) {
             // A calm loop in C major for the office in the daytime.
             Tune(s,
                  {Note(3), Note(7), Note(10), Note(7), Note(5), Note(8), Note(12), Note(8), Note(3), Note(7),
                   Note(10), Note(15), Note(14), Note(10), Note(7), 0},
                  0.25, Wave::Triangle, 0.45);
             // The bass has sixteen slots like the melody, so its notes fall under every fourth
             // melody note; a slot added to one list has to be added to the other. The volumes
             // 0.45 and 0.3 add up to 0.75 at most, so the mix stays below the limit in Wav.
             Tune(s, {Note(-9), 0, 0, 0, Note(-7), 0, 0, 0, Note(-9), 0, 0, 0, Note(-14), 0, 0, 0}, 0.25,
                  Wave::Sine, 0.3);
         }},
        {"P1_1",
         [](Samples& s) {
             // A quieter loop in A minor for the first patient's scenes.
             Tune(s,
                  {Note(0), Note(3), Note(7), Note(3), Note(-2), Note(2), Note(5), Note(2), Note(-4), Note(0),
                   Note(3), Note(0), Note(-5), Note(-1), Note(2), 0},
                  0.25, Wave::Triangle, 0.4);
             // Starts two octaves below the melody's first note: Note(-24) is 110 Hz against 440
             // Hz.
             Tune(s, {Note(-24), 0, 0, 0, Note(-26), 0, 0, 0, Note(-28), 0, 0, 0, Note(-29), 0, 0, 0}, 0.25,
                  Wave::Sine, 0.35);
         }},
        {"P0",
         [](Samples& s) {
             // A hushed loop in D minor for the tutorial's operating room.
             Tune(s,
                  {Note(5), Note(8), Note(12), Note(8), Note(3), Note(7), Note(10), Note(7), Note(1), Note(5),
                   Note(8), Note(5), Note(0), Note(3), Note(7), 0},
                  0.25, Wave::Sine, 0.35);
             Tune(s, {Note(-19), 0, 0, 0, Note(-21), 0, 0, 0, Note(-16), 0, 0, 0, Note(-19), 0, 0, 0}, 0.25,
                  Wave::Sine, 0.3);
         }},
        {"P2_1",
         [](Samples& s) {
             // An uneasy loop in E minor for the second patient's first scenes.
             Tune(s,
                  {Note(7), Note(10), Note(14), Note(10), Note(5), Note(9), Note(12), Note(9), Note(3),
                   Note(7), Note(10), Note(7), Note(2), Note(6), Note(9), 0},
                  0.25, Wave::Triangle, 0.4);
             Tune(s, {Note(-17), 0, 0, 0, Note(-19), 0, 0, 0, Note(-21), 0, 0, 0, Note(-22), 0, 0, 0}, 0.25,
                  Wave::Sine, 0.3);
         }},
        {"P2_2",
         [](Samples& s) {
             // The same patient's theme, brighter, for the second half.
             Tune(s,
                  {Note(7), Note(11), Note(14), Note(19), Note(16), Note(12), Note(9), Note(12), Note(7),
                   Note(11), Note(14), Note(11), Note(9), Note(12), Note(16), 0},
                  0.25, Wave::Triangle, 0.4);
             Tune(s, {Note(-17), 0, 0, 0, Note(-12), 0, 0, 0, Note(-15), 0, 0, 0, Note(-10), 0, 0, 0}, 0.25,
                  Wave::Sine, 0.3);
         }},
        {"P3_1",
         [](Samples& s) {
             // A slow loop in G minor for the third patient's first scenes.
             Tune(s,
                  {Note(10), 0, Note(13), Note(17), Note(15), 0, Note(13), Note(10), Note(8), 0, Note(12),
                   Note(15), Note(13), 0, Note(10), 0},
                  0.25, Wave::Sine, 0.4);
             Tune(s, {Note(-14), 0, 0, 0, Note(-16), 0, 0, 0, Note(-18), 0, 0, 0, Note(-19), 0, 0, 0}, 0.25,
                  Wave::Sine, 0.3);
         }},
        {"P3_2",
         [](Samples& s) {
             // The third patient's theme in the relative major for the second half.
             Tune(s,
                  {Note(10), Note(14), Note(17), Note(14), Note(12), Note(15), Note(19), Note(15), Note(10),
                   Note(14), Note(17), Note(22), Note(21), Note(17), Note(14), 0},
                  0.25, Wave::Triangle, 0.4);
             Tune(s, {Note(-14), 0, 0, 0, Note(-9), 0, 0, 0, Note(-11), 0, 0, 0, Note(-7), 0, 0, 0}, 0.25,
                  Wave::Sine, 0.3);
         }},
        {"P4_1",
         [](Samples& s) {
             // A tense loop in B minor for the fourth patient's first scenes.
             Tune(s,
                  {Note(2), Note(5), Note(9), Note(5), Note(2), Note(6), Note(9), Note(6), Note(0), Note(4),
                   Note(7), Note(4), Note(-1), Note(2), Note(6), 0},
                  0.25, Wave::Square, 0.25);
             // This bass sounds in every second slot, twice as often as in the other patients'
             // loops that use four-slot groups. The square melody above has a low volume because a
             // square wave carries more energy than a sine or triangle of the same height.
             Tune(s,
                  {Note(-22), 0, Note(-22), 0, Note(-24), 0, Note(-24), 0, Note(-26), 0, Note(-26), 0,
                   Note(-27), 0, Note(-27), 0},
                  0.25, Wave::Sine, 0.3);
         }},
        {"P4_2",
         [](Samples& s) {
             // The fourth patient's theme, calmer, for the second half.
             Tune(s,
                  {Note(2), Note(6), Note(9), Note(14), Note(11), Note(7), Note(4), Note(7), Note(2), Note(6),
                   Note(9), Note(6), Note(4), Note(7), Note(11), 0},
                  0.25, Wave::Triangle, 0.4);
             Tune(s, {Note(-22), 0, 0, 0, Note(-17), 0, 0, 0, Note(-20), 0, 0, 0, Note(-15), 0, 0, 0}, 0.25,
                  Wave::Sine, 0.3);
         }},
        {"P5_1",
         [](Samples& s) {
             // A dark loop in C minor for the fifth patient's first scenes.
             Tune(s,
                  {Note(3), Note(6), Note(10), Note(6), Note(1), Note(5), Note(8), Note(5), Note(-2), Note(1),
                   Note(5), Note(1), Note(-4), Note(0), Note(3), 0},
                  0.25, Wave::Saw, 0.25);
             Tune(s, {Note(-21), 0, 0, 0, Note(-23), 0, 0, 0, Note(-26), 0, 0, 0, Note(-28), 0, 0, 0}, 0.25,
                  Wave::Sine, 0.3);
         }},
        {"P5_2",
         [](Samples& s) {
             // The fifth patient's theme, warmer, for the second half.
             Tune(s,
                  {Note(3), Note(7), Note(10), Note(15), Note(12), Note(8), Note(5), Note(8), Note(3),
                   Note(7), Note(10), Note(7), Note(5), Note(8), Note(12), 0},
                  0.25, Wave::Triangle, 0.4);
             Tune(s, {Note(-21), 0, 0, 0, Note(-16), 0, 0, 0, Note(-19), 0, 0, 0, Note(-14), 0, 0, 0}, 0.25,
                  Wave::Sine, 0.3);
         }},
        {"P6",
         [](Samples& s) {
             // A sparse loop in F minor for the last patient.
             Tune(s,
                  {Note(8), 0, Note(11), 0, Note(15), 0, Note(11), 0, Note(6), 0, Note(10), 0, Note(13), 0,
                   Note(10), 0},
                  0.25, Wave::Sine, 0.4);
             // Both parts start on the same slot and leave rests between notes, which keeps this
             // loop sparse; the bass again begins 24 semitones below the melody.
             Tune(s, {Note(-16), 0, 0, 0, Note(-18), 0, 0, 0, Note(-20), 0, 0, 0, Note(-21), 0, 0, 0}, 0.25,
                  Wave::Sine, 0.3);
         }},
        {"WoodGear",
         [](Samples& s) {
             // A wooden gear turning: a ratchet of dull clicks over a low creak.
             for (int i = 0; i < 8; ++i) {
                 // Eight clicks 0.09 seconds apart; the last starts at 0.63 and ends at 0.68,
                 // inside the creak of 0.75 seconds added below.
                 Add(s, Hiss{i * 0.09, 0.05, 0.45, 0.001, 0.015, 0.6, 131u + static_cast<std::uint32_t>(i)});
                 Add(s, Tone{i * 0.09, 0.04, 180, 150, Wave::Triangle, 0.35, 0.001, 0.015});
             }
             Add(s, Tone{0, 0.75, 95, 80, Wave::Saw, 0.15, 0.05, 0.5, 6, 0.04});
         }},
        {"Fire",
         [](Samples& s) {
             // The flutter raises and lowers the noise thirteen times in the one-second clip,
             // which gives the crackle.
             Add(s, Hiss{0, 1.0, 0.45, 0.05, 0.8, 0.3, 23, 13});
         }},
        {"Match",
         [](Samples& s) {
             Add(s, Hiss{0, 0.12, 0.7, 0.001, 0.05, 0, 29});
             // The softer, darker flare starts at 0.08 seconds, before the scratch ends at 0.12,
             // so there is no gap between them.
             Add(s, Hiss{0.08, 0.4, 0.3, 0.02, 0.25, 0.6, 31});
         }},
        {"FlowingWater",
         [](Samples& s) {
             // The decay is longer than the clip: at 1.2 seconds the level is still about 0.48 of
             // its peak, so the water keeps flowing up to the end.
             Add(s, Hiss{0, 1.2, 0.4, 0.1, 1.5, 0.9, 37, 5});
         }},
        {"PourWater",
         [](Samples& s) {
             Add(s, Hiss{0, 0.8, 0.35, 0.05, 0.6, 0.85, 41, 7});
             // The rising pitch under the noise suggests a vessel filling up.
             Add(s, Tone{0, 0.8, 300, 700, Wave::Sine, 0.15, 0.05, 0.6, 11, 0.05});
         }},
        {"Put",
         [](Samples& s) {
             Add(s, Tone{0, 0.12, 160, 120, Wave::Sine, 0.6, 0.002, 0.03});
         }},
        {"Terror1",
         [](Samples& s) {
             // Two saws close in pitch beat against each other: 55 and 58.3 Hz give a slow throb
             // of about 3.3 times a second, easing to 3 as both slide down.
             Add(s, Tone{0, 1.5, 55, 52, Wave::Saw, 0.3, 0.3, 1.2});
             Add(s, Tone{0, 1.5, 58.3, 55, Wave::Saw, 0.3, 0.3, 1.2});
             // Starts 0.2 seconds late and is 0.2 shorter, so all three layers end together at 1.5
             // seconds.
             Add(s, Tone{0.2, 1.3, Note(18), Note(17), Wave::Sine, 0.15, 0.4, 1.0, 5, 0.01});
         }},
        {"Terror2",
         [](Samples& s) {
             Add(s, Tone{0, 1.0, 1800, 2600, Wave::Saw, 0.25, 0.05, 0.7, 7, 0.03});
         }},
        {"Spray",
         [](Samples& s) {
             Add(s, Hiss{0, 0.5, 0.45, 0.02, 0.4, 0, 43});
         }},
        {"Crowbar",
         [](Samples& s) {
             // The two pitches, 900 and 1330 Hz, are not in a simple ratio, which makes the ring
             // sound like metal and not like a chord.
             Add(s, Tone{0, 0.4, 900, 880, Wave::Sine, 0.4, 0.001, 0.12});
             Add(s, Tone{0, 0.4, 1330, 1300, Wave::Sine, 0.3, 0.001, 0.09});
             Add(s, Hiss{0, 0.05, 0.5, 0.001, 0.01, 0, 47});
         }},
        {"Pry",
         [](Samples& s) {
             Add(s, Tone{0, 0.35, 180, 260, Wave::Saw, 0.3, 0.02, 0.3, 20, 0.06});
             // Begins exactly when the creak stops at 0.35 seconds, as the snap that ends it.
             Add(s, Hiss{0.35, 0.15, 0.7, 0.001, 0.03, 0.2, 53});
         }},
        {"Whiz",
         [](Samples& s) {
             Add(s, Tone{0, 0.3, 2000, 400, Wave::Sine, 0.5, 0.01, 0.2});
         }},
        {"Bee",
         [](Samples& s) {
             Add(s, Tone{0, 0.8, 220, 240, Wave::Saw, 0.3, 0.05, 0.8, 6, 0.08});
         }},
        {"Pushbranch",
         [](Samples& s) {
             Add(s, Hiss{0, 0.5, 0.45, 0.02, 0.3, 0.4, 59, 17});
         }},
        {"Earthquake",
         [](Samples& s) {
             // Smoothing of 0.97 lets in 3% new noise per sample and leaves a rumble of roughly an
             // eighth of the white noise level, so the volume of 0.6 is far less loud than it
             // looks. The 40 Hz tone below carries much of the weight.
             Add(s, Hiss{0, 1.5, 0.6, 0.2, 1.0, 0.97, 61});
             Add(s, Tone{0, 1.5, 40, 32, Wave::Sine, 0.4, 0.2, 1.0, 3, 0.1});
         }},
        {"Knock",
         [](Samples& s) {
             for (int i = 0; i < 3; ++i) {
                 Add(s, Tone{i * 0.18, 0.12, 180, 140, Wave::Triangle, 0.6, 0.001, 0.03});
                 Add(s, Hiss{i * 0.18, 0.05, 0.4, 0.001, 0.01, 0.6, 67u + static_cast<std::uint32_t>(i)});
             }
         }},
        {"Saw",
         [](Samples& s) {
             for (int i = 0; i < 4; ++i) {
                 // Strokes of 0.18 seconds start every 0.2, leaving a short gap between them. The
                 // 40 Hz flutter gives about seven pulses per stroke, like teeth on wood.
                 Add(s, Hiss{i * 0.2, 0.18, 0.5, 0.03, 0.12, 0.2, 71u + static_cast<std::uint32_t>(i), 40});
             }
         }},
        {"Ballon",
         [](Samples& s) {
             Add(s, Hiss{0, 0.12, 0.9, 0.001, 0.02, 0.1, 73});
         }},
        {"Electric",
         [](Samples& s) {
             Add(s, Hiss{0, 0.5, 0.5, 0.001, 0.3, 0, 79, 31});
             Add(s, Tone{0, 0.5, 60, 60, Wave::Square, 0.2, 0.01, 0.3});
         }},
        // Clips the windows, panels and puzzles play by name.
        {"WindowOpen",
         [](Samples& s) {
             // Two rising notes; the second starts at 0.07, just before the first ends at 0.08.
             // WindowClose plays the same pair in reverse, so a change to one should be made to
             // both.
             Add(s, Tone{0, 0.08, Note(3), Note(3), Wave::Sine, 0.5, 0.003, 0.04});
             Add(s, Tone{0.07, 0.1, Note(10), Note(10), Wave::Sine, 0.5, 0.003, 0.05});
         }},
        {"WindowClose",
         [](Samples& s) {
             Add(s, Tone{0, 0.08, Note(10), Note(10), Wave::Sine, 0.5, 0.003, 0.04});
             Add(s, Tone{0.07, 0.1, Note(3), Note(3), Wave::Sine, 0.5, 0.003, 0.05});
         }},
        // The negotiation: its answers appear, the score gauge counts, and its own quiet music.
        {"Choice1",
         [](Samples& s) {
             Add(s, Tone{0, 0.1, Note(7), Note(7), Wave::Triangle, 0.45, 0.003, 0.05});
             Add(s, Tone{0.09, 0.1, Note(12), Note(12), Wave::Triangle, 0.45, 0.003, 0.06});
             Add(s, Tone{0.18, 0.16, Note(15), Note(15), Wave::Triangle, 0.4, 0.003, 0.1});
         }},
        {"Number",
         [](Samples& s) {
             for (int i = 0; i < 8; ++i) {
                 // Each tick is a semitone higher than the last, from 880 Hz to about 1319 Hz.
                 Add(s, Tone{i * 0.12, 0.05, Note(12 + i), Note(12 + i), Wave::Square, 0.25, 0.002, 0.02});
             }
         }},
        {"Talk",
         [](Samples& s) {
             Tune(s,
                  {Note(-5), Note(0), Note(3), Note(0), Note(-2), Note(2), Note(5), Note(2), Note(-4), Note(0),
                   Note(3), Note(-1), Note(-5), Note(-1), Note(2), 0},
                  0.3, Wave::Sine, 0.35);
         }},
        {"Error",
         [](Samples& s) {
             Add(s, Tone{0, 0.12, 160, 160, Wave::Square, 0.35, 0.003, 0.08});
             Add(s, Tone{0.15, 0.15, 130, 130, Wave::Square, 0.35, 0.003, 0.1});
         }},
        {"Toy",
         [](Samples& s) {
             // A wound-up spring: a springy rise with a wobble over a short ratchet.
             Add(s, Tone{0, 0.5, 220, 660, Wave::Triangle, 0.45, 0.01, 0.35, 9, 0.06});
             for (int i = 0; i < 4; ++i) {
                 // The ratchet is over after 0.21 seconds, while the spring goes on to 0.5.
                 Add(s, Hiss{i * 0.06, 0.03, 0.3, 0.001, 0.01, 0.3, 103u + static_cast<std::uint32_t>(i)});
             }
         }},
        {"ScrewWrench",
         [](Samples& s) {
             // A ratchet turned a notch: two metal clicks.
             for (int i = 0; i < 2; ++i) {
                 Add(s, Tone{i * 0.09, 0.06, 2400, 2300, Wave::Square, 0.25, 0.001, 0.02});
                 Add(s, Hiss{i * 0.09, 0.04, 0.45, 0.001, 0.012, 0.1, 107u + static_cast<std::uint32_t>(i)});
             }
         }},
        // The bag's combination: a rising shimmer while the parts gather, a bright chord for the result.
        {"Combine0",
         [](Samples& s) {
             Add(s, Hiss{0, 1.0, 0.25, 0.3, 0.4, 0.5, 107, 9});
             // Climbs one octave, from about 330 to 659 Hz, with a slow attack of 0.2 seconds so
             // that it swells in.
             Add(s, Tone{0, 1.1, Note(-5), Note(7), Wave::Triangle, 0.35, 0.2, 0.3, 6, 0.01});
         }},
        {"Combine",
         [](Samples& s) {
             // The chord's notes enter 0.06 seconds apart, the last two together. Their volumes
             // add up to 1.3, above full scale, so where the peaks meet Wav holds the mix at its
             // limit.
             Add(s, Tone{0, 0.5, Note(3), Note(3), Wave::Sine, 0.4, 0.005, 0.35});
             Add(s, Tone{0.06, 0.5, Note(7), Note(7), Wave::Sine, 0.35, 0.005, 0.35});
             Add(s, Tone{0.12, 0.6, Note(10), Note(10), Wave::Sine, 0.35, 0.005, 0.45});
             Add(s, Tone{0.12, 0.6, Note(15), Note(15), Wave::Triangle, 0.2, 0.005, 0.45});
         }},
        {"IndoorStep", [](Samples& s) { Steps(s, 4, 0.22, 140, 0.6, 83); }},
        {"OutdoorStep", [](Samples& s) { Steps(s, 4, 0.24, 110, 0.3, 89); }},
        {"SnowStep", [](Samples& s) { Steps(s, 4, 0.26, 90, 0.85, 97); }},
        {"Upstairs", [](Samples& s) { Steps(s, 5, 0.3, 170, 0.5, 101); }},
        // The office side windows: a pick, a counter tick, a page turn, and the office's three loops.
        {"ClickQ", [](Samples& s) { Add(s, Tone{0, 0.07, Note(7), Note(12), Wave::Triangle, 0.5, 0.002, 0.03}); }},
        {"Page", [](Samples& s) { Add(s, Hiss{0, 0.35, 0.6, 0.02, 0.2, 0.35, 131u}); }},
        {"P_Room",
         [](Samples& s) {
             // A calm loop in C major for the office.
             Tune(s, {Note(0), Note(4), Note(7), Note(4), Note(5), Note(9), Note(12), Note(9), Note(7), Note(4),
                      Note(2), Note(4), Note(0), 0, 0, 0},
                  0.3, Wave::Sine, 0.35);
         }},
        {"P_Schedule",
         [](Samples& s) {
             // A light walking loop for the planned day.
             Tune(s, {Note(7), Note(9), Note(11), Note(12), Note(11), Note(9), Note(7), Note(4), Note(5), Note(7),
                      Note(9), Note(7), Note(5), Note(4), Note(2), 0},
                  0.22, Wave::Triangle, 0.35);
         }},
        {"ForeshowBg",
         [](Samples& s) {
             // A slow closing loop for the end of the content.
             Tune(s, {Note(-3), 0, Note(0), 0, Note(4), 0, Note(2), 0, Note(-5), 0, Note(-1), 0, Note(2), 0, 0, 0},
                  0.35, Wave::Sine, 0.3);
         }},
        {"AnimP0_Start",
         [](Samples& s) {
             // The opening cut-scene: a low, uneasy figure.
             Tune(s, {Note(-12), Note(-9), Note(-11), 0, Note(-12), Note(-8), Note(-11), 0}, 0.45, Wave::Sine, 0.45);
             // Lasts 3.6 seconds, the eight slots of 0.45 above, so the drone also fills the final
             // rest and sets the clip's length.
             Add(s, Tone{0, 3.6, 55, 52, Wave::Triangle, 0.2, 0.3, 1.5});
         }},
        {"Telephone",
         [](Samples& s) {
             // An old bell telephone: two quick trills.
             for (int i = 0; i < 2; ++i) {
                 Add(s, Tone{i * 0.5, 0.4, 1050, 1050, Wave::Square, 0.22, 0.005, 0.05, 22, 0.06});
             }
         }},
        {"PhonePickUp",
         [](Samples& s) {
             Add(s, Hiss{0, 0.08, 0.5, 0.002, 0.05, 0.4, 131});
             Add(s, Tone{0.02, 0.1, 300, 220, Wave::Triangle, 0.4, 0.002, 0.06});
         }},
        {"PhoneHangUp",
         [](Samples& s) {
             Add(s, Tone{0, 0.12, 200, 140, Wave::Square, 0.3, 0.002, 0.08});
             Add(s, Hiss{0, 0.06, 0.45, 0.001, 0.04, 0.2, 137});
         }},
        {"Sleeping",
         [](Samples& s) {
             // Two slow breaths.
             for (int i = 0; i < 2; ++i) {
                 // The long attack of 0.35 seconds lets each breath swell, and heavy smoothing
                 // keeps it soft. Each lasts 0.9 seconds and they start a second apart, so a short
                 // silence falls between them.
                 Add(s, Hiss{i * 1.0, 0.9, 0.25, 0.35, 0.5, 0.95, 139u + static_cast<std::uint32_t>(i)});
             }
         }},
        {"Seal",
         [](Samples& s) {
             // A rubber stamp pressed on paper.
             Add(s, Tone{0, 0.1, 120, 70, Wave::Sine, 0.7, 0.001, 0.08});
             Add(s, Hiss{0, 0.05, 0.5, 0.001, 0.03, 0.5, 149});
         }},
    };
    return recipes;
}

// WAV numbers are stored low byte first. Shifting the bytes out one by one gives that order on any
// machine.
void PutLe16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

// 11025 is 2B11 in hexadecimal, so it is written as the bytes 11, 2B, 00, 00.
void PutLe32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
}

// Builds the whole file in memory: a 44-byte header, then one unsigned byte per sample. An empty
// buffer gives a header with a data size of 0.
std::string Wav(const Samples& samples) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size());
    std::string out;
    out.append("RIFF");
    // Counts everything after this field: 4 bytes for the format name, 24 for the format chunk, 8
    // for the data chunk's header, then the samples and their padding. 2205 samples give 36 + 2205
    // + 1 = 2242.
    PutLe32(out, 36 + dataSize + (dataSize & 1));
    out.append("WAVEfmt ");
    // The size of the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    PutLe32(out, 16);
    PutLe16(out, 1); // PCM
    PutLe16(out, 1); // mono
    PutLe32(out, kRate);
    // Equals the sample rate only because a sample is one byte on one channel; this field, the
    // block align and the bit depth have to change together.
    PutLe32(out, kRate); // bytes per second
    PutLe16(out, 1);     // block align
    PutLe16(out, 8);     // bits per sample
    out.append("data");
    PutLe32(out, dataSize);
    for (double v : samples) {
        // Without this limit a loud mix would wrap: 1.2 becomes 280, which as a byte is 24, heard
        // as a harsh click.
        double clipped = v < -1 ? -1 : (v > 1 ? 1 : v);
        // Eight-bit WAV samples are unsigned with silence at 128, so -1 becomes 1, 0 becomes 128
        // and 1 becomes 255.
        out.push_back(static_cast<char>(static_cast<std::uint8_t>(std::lround(128 + clipped * 127))));
    }
    // A RIFF chunk must take up an even number of bytes. The padding is counted in the file size
    // above but not in the data size.
    if (dataSize & 1) {
        out.push_back('\0');
    }
    return out;
}

// Returns the exit code for wrong arguments, so callers can return it directly; 1 is kept for
// failures while writing and for unknown names.
int Usage() {
    std::fputs("usage: gensounds --out DIR [--only NAME,NAME] [--list]\n", stderr);
    return 2;
}

} // namespace

// Reads all the arguments before acting. A list request wins over everything else and needs no
// output folder; otherwise the chosen clips are written in recipe order, and the first file that
// fails stops the run.
int main(int argc, char** argv) {
    std::string outDir;
    std::set<std::string> only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last without its value fails this test and ends up in the usage message.
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--only" && i + 1 < argc) {
            std::string names = argv[++i];
            size_t start = 0;
            // Cuts the list at its commas: for "TouchButton,Pickup" the comma is at 11, so the
            // first name takes 0 to 10 and the next starts at 12. An empty name, as after a
            // trailing comma, is kept and later reported as unknown. Repeated --only options add
            // to the same set.
            while (start <= names.size()) {
                size_t comma = names.find(',', start);
                only.insert(
                    names.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
                if (comma == std::string::npos) {
                    break;
                }
                start = comma + 1;
            }
        } else if (arg == "--list") {
            list = true;
        } else {
            return Usage();
        }
    }
    if (list) {
        for (const Recipe& r : Recipes()) {
            std::printf("%s\n", r.name);
        }
        return 0;
    }
    if (outDir.empty()) {
        return Usage();
    }
    std::error_code ec;
    // The error code form reports failure without throwing; a folder that already exists is not an
    // error.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "gensounds: cannot make %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }
    int written = 0;
    for (const Recipe& r : Recipes()) {
        // An empty set means no choice was made, so all clips are written.
        if (!only.empty() && only.count(r.name) == 0) {
            continue;
        }
        // A new buffer for each recipe, since layers are added to whatever the buffer already
        // holds.
        Samples samples;
        r.build(samples);
        std::string path = (std::filesystem::path(outDir) / (std::string(r.name) + ".wav")).string();
        // Binary mode keeps Windows from changing bytes that look like line ends, which would
        // damage the samples.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        std::string bytes = Wav(samples);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Catches a failed open as well: the stream is then already in a failed state, and the
        // write does nothing.
        if (!file) {
            std::fprintf(stderr, "gensounds: cannot write %s\n", path.c_str());
            return 1;
        }
        ++written;
    }
    // Names are checked after the writing, so an unknown one gives exit code 1 although the clips
    // for the known names are already in the folder.
    for (const std::string& name : only) {
        bool known = false;
        for (const Recipe& r : Recipes()) {
            known = known || name == r.name;
        }
        if (!known) {
            std::fprintf(stderr, "gensounds: no recipe named %s\n", name.c_str());
            return 1;
        }
    }
    std::printf("gensounds: %d clips written to %s\n", written, outDir.c_str());
    return 0;
}
