// The synthesiser's building blocks, where a fault would not show as a wrong
// byte count but as a sound that is subtly off: the home-made sine and
// exponential, note names, envelopes that must start and end at zero, the loop
// buffer's wrap, and the file write that must never leave half a file.

#include "support/ReasonOf.h"
#include "support/TestEngine.h"

#include "tools/sound-synth/Envelope.h"
#include "tools/sound-synth/Pitch.h"
#include "tools/sound-synth/SampleBuffer.h"
#include "tools/sound-synth/SynthMath.h"
#include "tools/sound-synth/Tone.h"
#include "tools/sound-synth/WaveFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace soundsynth;

TEST(SynthMathTest, SineAndExpMatchTheLibraryAcrossTheirRange) {
    // Whole turns far from zero and negative angles go through the same range reduction.
    for (double cycles : {-1000.3, -2.75, -0.5, -0.1, 0.0, 0.125, 0.25, 0.3, 0.5, 0.74, 0.999, 12345.678}) {
        const double radians = 2.0 * std::numbers::pi * cycles;
        EXPECT_NEAR(Sine(cycles), std::sin(radians), 1e-9) << cycles;
        EXPECT_NEAR(Cosine(cycles), std::cos(radians), 1e-9) << cycles;
    }
    for (double x : {-650.0, -30.0, -1.0, -1e-6, 0.0, 0.5, 1.0, 7.3, 40.0}) {
        EXPECT_NEAR(Exp(x) / std::exp(x), 1.0, 1e-13) << x;
    }
    EXPECT_EQ(Exp(-800.0), 0.0);
}

TEST(SynthMathTest, NotesAreNamedAndTunedToA440) {
    struct Case {
        int Note;
        int Number;
        double Hz;
    };
    for (const Case& c :
         {Case{Note("A4"), 69, 440.0}, Case{Note("A5"), 81, 880.0}, Case{Note("C4"), 60, 261.6256},
          Case{Note("Bb3"), 58, 233.0819}, Case{Note("F#3"), 54, 184.9972}, Case{Note("C#5"), 73, 554.3653},
          Case{Note("G1"), 31, 48.9994}}) {
        EXPECT_EQ(c.Note, c.Number);
        EXPECT_NEAR(NoteFrequency(c.Note), c.Hz, 1e-3) << c.Number;
    }
    EXPECT_NEAR(Detuned(440.0, 1200.0), 880.0, 1e-9);
}

TEST(EnvelopeTest, EveryShapeRisesFromAndFallsToExactlyZeroWithoutAJump) {
    const Envelope shapes[] = {
        {.Attack = 0.6, .Release = 0.7},                                   // a pad
        {.Attack = 0.004, .Decay = 0.45, .Sustain = 0.0, .Release = 0.25}, // a pluck
        {.Attack = 0.02, .Decay = 0.6, .Sustain = 0.55, .Release = 0.3},   // a held bass
    };
    for (const Envelope& shape : shapes) {
        // One gate past the rise, one released mid-rise.
        for (double gate : {1.0, shape.Attack / 2}) {
            SCOPED_TRACE(testing::Message() << "attack " << shape.Attack << ", gate " << gate);
            EXPECT_EQ(shape.Level(0.0, gate), 0.0);
            EXPECT_EQ(shape.Level(shape.End(gate), gate), 0.0);
            constexpr double Tick = 1.0 / 44100;
            double previous = 0.0;
            for (double t = Tick; t < shape.End(gate) + 0.01; t += Tick) {
                const double level = shape.Level(t, gate);
                EXPECT_GE(level, 0.0);
                EXPECT_LE(level, 1.0);
                // No step bigger than the steepest rise or fall would take.
                const double steepest = std::numbers::pi / 2 * Tick / std::min(shape.Attack, shape.Release);
                ASSERT_LE(std::fabs(level - previous), steepest + 1e-12) << "at " << t;
                previous = level;
            }
        }
    }
}

TEST(SampleBufferTest, ALoopCarriesWhatRingsPastItsEndToItsStart) {
    SampleBuffer loop = SampleBuffer::Loop(1000, 100);
    ToneShape tone;
    tone.Shape = {.Attack = 0.005, .Release = 0.005};
    // 40 frames of tone starting 20 frames before the end: the last 20 land at the start.
    PlayTone(loop, tone, 80, 50.0, 0.035, 1.0);
    ASSERT_EQ(loop.Samples().size(), 100u);
    SampleBuffer straight = SampleBuffer::OneShot(1000);
    PlayTone(straight, tone, 0, 50.0, 0.035, 1.0);
    ASSERT_EQ(straight.Samples().size(), 40u) << "a one-shot grows to hold the note";
    for (size_t i = 0; i < 40; ++i)
        EXPECT_EQ(loop.Samples()[(80 + i) % 100], straight.Samples()[i]) << i;
    for (size_t i = 20; i < 80; ++i)
        EXPECT_EQ(loop.Samples()[i], 0.0) << i;
}

TEST(WaveFileTest, AFailedWriteSaysWhyAndLeavesNothingBehind) {
    test::TempFolder folder;
    const auto target = folder.Path() / "Tone.wav";
    const std::string first = EncodeWave({1, 2, 3}, 22050);
    ASSERT_EQ(test::ReasonOf(WriteFileAtomically(target, first)), "");

    // A target inside a folder that does not exist cannot be written.
    EXPECT_EQ(test::ReasonOf(WriteFileAtomically(folder.Path() / "missing" / "Tone.wav", first)),
              "cannot be created");
    // A target that is a folder cannot be replaced; the temporary file goes.
    std::filesystem::create_directory(folder.Path() / "Busy.wav");
    const std::string error = test::ReasonOf(WriteFileAtomically(folder.Path() / "Busy.wav", first));
    EXPECT_NE(error.find("cannot replace the old file"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Busy.wav.partial"));

    // Replacing a file leaves the new bytes and no temporary.
    const std::string second = EncodeWave({4, 5}, 22050);
    ASSERT_EQ(test::ReasonOf(WriteFileAtomically(target, second)), "");
    EXPECT_EQ(std::filesystem::file_size(target), second.size());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Tone.wav.partial"));
}

} // namespace
