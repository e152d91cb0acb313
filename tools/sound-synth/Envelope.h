#pragma once
// A note's loudness over time: a rise, a fall toward the sustain level while
// the note is held, and a release after it. The rise and the release are
// raised-cosine curves, so the level starts and ends at exactly zero with no
// corner: a note never clicks on or off, whatever it is mixed into.

namespace soundsynth {

struct Envelope {
    double Attack = 0.005; // seconds from silence to full level
    double Decay = 0.0;    // time constant of the fall toward Sustain; 0 holds full level
    double Sustain = 1.0;  // level while held, once the decay has run
    double Release = 0.05; // seconds from the level at the note's end to silence

    // Level at time t (seconds from the note's start) of a note held for gate seconds.
    double Level(double t, double gate) const;
    // When the level reaches zero for good.
    double End(double gate) const { return gate + Release; }

private:
    double Held(double t) const;
};

} // namespace soundsynth
