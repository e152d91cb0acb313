// The sound files the game ships: the synthesiser still makes exactly these
// bytes, the engine reads each with the expected format and length, nothing
// clips, the loops join without a click, the effects start and end in silence,
// and no two sounds could be taken for each other.

#include "SoundAnalysis.h"

#include "engine/media/AudioClip.h"
#include "tools/sound-synth/SoundCatalog.h"
#include "tools/sound-synth/WaveFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using soundsynth::SoundKind;

namespace {

constexpr int FullScale = 32767;

struct Expected {
    const char* Name;
    SoundKind Kind;
    double MinSeconds;
    double MaxSeconds;
};

// What the game needs of each sound. A tick repeats once a second and a press
// must feel instant, so both stay very short; every effect stays under two seconds.
const std::vector<Expected> Shipped = {
    {"MenuLoop", SoundKind::Loop, 8.0, 16.0},       {"GameplayLoop", SoundKind::Loop, 8.0, 16.0},
    {"SplashSting", SoundKind::Effect, 1.0, 2.0},   {"LevelComplete", SoundKind::Effect, 0.8, 2.0},
    {"LevelFailed", SoundKind::Effect, 0.8, 2.0},   {"CountdownTick", SoundKind::Effect, 0.02, 0.15},
    {"ButtonPress", SoundKind::Effect, 0.03, 0.25}, {"Purchase", SoundKind::Effect, 0.3, 1.2},
    // The ambience loops are short to keep the download small: long enough
    // that the repeat is not heard under the music.
    {"WindLoop", SoundKind::Ambience, 1.0, 3.0},    {"FireLoop", SoundKind::Ambience, 1.0, 3.0},
    {"RainLoop", SoundKind::Ambience, 1.0, 3.0},    {"Footstep", SoundKind::Effect, 0.08, 0.25},
    {"Pickup", SoundKind::Effect, 0.2, 0.6},        {"Craft", SoundKind::Effect, 0.5, 1.2},
};

std::filesystem::path ShippedFile(const std::string& name) {
    return std::filesystem::path(SURVIVAL_ASSETS_DIR) / "Resources" / "Audio" / (name + ".wav");
}

std::vector<int16_t> Samples(const std::string& name) {
    auto samples = soundtest::ReadPcm16(ShippedFile(name));
    EXPECT_TRUE(samples) << name << ".wav holds no 16-bit sample data";
    return samples.value_or(std::vector<int16_t>{});
}

int RateOf(const std::string& name) {
    const soundsynth::SoundRecipe* recipe = soundsynth::FindSound(name);
    return recipe ? recipe->Rate : soundsynth::SampleRate;
}

double Decibels(int level) {
    return 20.0 * std::log10(static_cast<double>(level) / FullScale);
}

TEST(ShippedSoundsTest, TheCatalogueIsTheSetTheGameExpects) {
    std::map<std::string, SoundKind> catalogue;
    for (const auto& recipe : soundsynth::Catalog())
        catalogue[std::string(recipe.Name)] = recipe.Kind;
    std::map<std::string, SoundKind> expected;
    for (const Expected& sound : Shipped)
        expected[sound.Name] = sound.Kind;
    EXPECT_EQ(catalogue, expected) << "a sound added to the synthesiser needs its limits here";
}

TEST(ShippedSoundsTest, RegeneratingGivesTheCommittedBytes) {
    for (const auto& recipe : soundsynth::Catalog()) {
        const std::string name(recipe.Name);
        const std::string made =
            soundsynth::EncodeWave(soundsynth::RenderPcm(recipe), recipe.Rate);
        const std::string committed = soundtest::ReadBytes(ShippedFile(name));
        if (made == committed) continue;
        size_t at = 0;
        while (at < made.size() && at < committed.size() && made[at] == committed[at])
            ++at;
        ADD_FAILURE() << name << ".wav differs from what the synthesiser makes (" << committed.size()
                      << " bytes committed, " << made.size() << " made, first difference at byte " << at
                      << "); run scripts/make-sounds.sh and commit the result";
    }
}

TEST(ShippedSoundsTest, TheEngineReadsEachWithItsFormatAndLength) {
    for (const Expected& sound : Shipped) {
        SCOPED_TRACE(sound.Name);
        const auto clip =
            engine::AudioClip::FromFile(ShippedFile(sound.Name), std::string("Audio/") + sound.Name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Channels, 1);
        EXPECT_EQ(clip->Frequency, RateOf(sound.Name));
        EXPECT_EQ(clip->BitsPerSample, 16);
        EXPECT_EQ(clip->Samples, Samples(sound.Name).size()) << "the header's length is the data's";
        EXPECT_GE(clip->Length, sound.MinSeconds);
        EXPECT_LE(clip->Length, sound.MaxSeconds);
    }
}

TEST(ShippedSoundsTest, PeaksAreClearOfClippingAndLoudEnough) {
    for (const Expected& sound : Shipped) {
        const int peak = soundtest::Peak(Samples(sound.Name));
        // Music sits under the effects; both leave headroom for the mixer to sum them.
        const double loudest = sound.Kind == SoundKind::Effect ? -1.0 : -3.0;
        EXPECT_LE(Decibels(peak), loudest) << sound.Name << " peaks at " << peak;
        EXPECT_GE(Decibels(peak), -9.0) << sound.Name << " is too quiet: it peaks at " << peak;
    }
}

TEST(ShippedSoundsTest, LoopsJoinWithoutAClick) {
    for (const Expected& sound : Shipped) {
        if (sound.Kind != SoundKind::Loop) continue;
        SCOPED_TRACE(sound.Name);
        const auto s = Samples(sound.Name);
        ASSERT_GT(s.size(), 3u);
        const size_t n = s.size();
        // Both ends near zero, and the step across the seam in line with the steps
        // either side of it: the waveform's slope carries straight through.
        const int nearZero = FullScale / 100;
        EXPECT_LE(std::abs(s[0]), nearZero);
        EXPECT_LE(std::abs(s[n - 1]), nearZero);
        const int before = s[n - 1] - s[n - 2];
        const int across = s[0] - s[n - 1];
        const int after = s[1] - s[0];
        const int slopeTolerance = FullScale / 500;
        EXPECT_LE(std::abs(across - before), slopeTolerance) << before << " then " << across;
        EXPECT_LE(std::abs(after - across), slopeTolerance) << across << " then " << after;
        // Quiet ends must not come from a gap: the music keeps sounding round the seam.
        EXPECT_LT(soundtest::LongestQuietStretch(s, RateOf(sound.Name), FullScale / 200, true), 0.1);
    }
}

TEST(ShippedSoundsTest, AmbienceLoopsJoinWithoutASeam) {
    for (const Expected& sound : Shipped) {
        if (sound.Kind != SoundKind::Ambience) continue;
        SCOPED_TRACE(sound.Name);
        const auto s = Samples(sound.Name);
        ASSERT_GT(s.size(), 2000u);
        const size_t n = s.size();
        // Noise never rests at zero, so the seam is judged against its neighbours:
        // its step no larger than the largest of the 10 ms either side, and the
        // steady ground under the crackles and drops as loud each side of it. A
        // cut through filtered noise jumps well past its neighbours' steps, and
        // a swell cut short drops or jumps in level.
        const size_t near = RateOf(sound.Name) / 100;
        EXPECT_LE(std::abs(s[0] - s[n - 1]), soundtest::LargestStepNearSeam(s, near));
        const size_t window = RateOf(sound.Name) / 10;
        const double before = soundtest::MedianLevel(s, n - window, window);
        const double after = soundtest::MedianLevel(s, 0, window);
        ASSERT_GT(before, 0.0);
        EXPECT_LT(std::fabs(20.0 * std::log10(after / before)), 1.5) << before << " then " << after;
        // An ambience never drops out.
        EXPECT_LT(soundtest::LongestQuietStretch(s, RateOf(sound.Name), FullScale / 200, true), 0.02);
    }
}

TEST(ShippedSoundsTest, MusicReachesAboveFourKilohertz) {
    // Cymbals, shakers, bells and the room's reverb put air above the tonal
    // parts: a loop cut off at 4 kHz sounds dull through a phone's speaker.
    for (const Expected& sound : Shipped) {
        if (sound.Kind != SoundKind::Loop) continue;
        const double share = soundtest::PowerShareAbove(Samples(sound.Name), RateOf(sound.Name), 4000.0);
        EXPECT_GE(10.0 * std::log10(share + 1e-12), -25.0) << sound.Name << ": " << share;
    }
}

TEST(ShippedSoundsTest, EffectsStartAndEndInSilence) {
    for (const Expected& sound : Shipped) {
        if (sound.Kind != SoundKind::Effect) continue;
        const auto s = Samples(sound.Name);
        ASSERT_FALSE(s.empty()) << sound.Name;
        EXPECT_LE(std::abs(s.front()), 2) << sound.Name << " starts with a click";
        EXPECT_LE(std::abs(s.back()), 2) << sound.Name << " is cut off at its end";
    }
}

TEST(ShippedSoundsTest, NoTwoSoundsAreAlike) {
    struct Figures {
        std::string Name;
        double Seconds;
        double Centroid;
        std::vector<double> Bands;
    };
    std::vector<Figures> figures;
    for (const Expected& sound : Shipped) {
        const auto s = Samples(sound.Name);
        figures.push_back({sound.Name, static_cast<double>(s.size()) / RateOf(sound.Name),
                           soundtest::SpectralCentroid(s, RateOf(sound.Name)),
                           soundtest::BandLevels(s, RateOf(sound.Name))});
    }
    // Each pair must differ in timbre: their spectra 6 dB apart on average over
    // the bands (the two halves of one loop are under 5 dB apart). And in shape:
    // one a quarter longer than the other, or its energy a quarter higher in pitch.
    const double apart = std::log(1.25);
    for (size_t i = 0; i < figures.size(); ++i) {
        for (size_t j = i + 1; j < figures.size(); ++j) {
            const Figures& a = figures[i];
            const Figures& b = figures[j];
            SCOPED_TRACE(testing::Message()
                         << a.Name << " (" << a.Seconds << " s, centroid " << a.Centroid << " Hz) and "
                         << b.Name << " (" << b.Seconds << " s, centroid " << b.Centroid << " Hz)");
            EXPECT_GE(soundtest::SpectralDistance(a.Bands, b.Bands), 6.0);
            const double length = std::fabs(std::log(a.Seconds / b.Seconds));
            const double centroid = std::fabs(std::log(a.Centroid / b.Centroid));
            EXPECT_TRUE(length >= apart || centroid >= apart);
        }
    }
}

} // namespace
