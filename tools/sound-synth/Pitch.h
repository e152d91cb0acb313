#pragma once
// Notes by name ("A4", "F#3", "Bb5"), checked when the program compiles, and
// their frequencies in equal temperament with A4 at 440 Hz.

#include <string_view>

namespace soundsynth {

// A MIDI note number: C4 is 60, A4 is 69.
consteval int Note(std::string_view name) {
    constexpr int Semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G above C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw "a note is a letter A-G, then an octave";
    int semitone = Semitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') throw "the octave is one digit";
    return 12 * (name[at] - '0' + 1) + semitone;
}

double NoteFrequency(int note);
// A frequency moved by cents (hundredths of a semitone).
double Detuned(double frequency, double cents);

} // namespace soundsynth
