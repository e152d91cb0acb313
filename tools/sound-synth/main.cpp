// sound-synth: writes the game's music and effects as WAVE files.
//
//   sound-synth OUTPUT_DIR [NAME...] [--waveforms DIR]
//   sound-synth --list
//
// With no names it writes every sound in the catalogue. --waveforms also draws
// a PNG of each into DIR. Exit status: 0 written, 1 a file could not be
// written, 2 a bad command line.

#include "tools/sound-synth/SoundCatalog.h"
#include "tools/sound-synth/WaveFile.h"
#include "tools/sound-synth/WaveformImage.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr int BadUsage = 2;
constexpr int WriteFailed = 1;

// Returns the exit status as well as printing, so main can report a bad command line and leave in
// one statement.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "sound-synth: %s\n", problem.c_str());
    std::fprintf(stderr, "usage: sound-synth OUTPUT_DIR [NAME...] [--waveforms DIR]\n"
                         "       sound-synth --list\n");
    return BadUsage;
}

// A folder that already exists counts as success. The returned bool of create_directories would be
// false for it, so only the error code is tested.
bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        std::fprintf(stderr, "sound-synth: cannot create %s: %s\n", folder.string().c_str(),
                     failure.message().c_str());
        return false;
    }
    return true;
}

// The failure's reason is a phrase without a subject ("cannot be created"); the path printed
// before it completes the sentence.
bool Write(const std::filesystem::path& path, const std::string& bytes) {
    const engine::Status written = soundsynth::WriteFileAtomically(path, bytes);
    if (written) return true;
    std::fprintf(stderr, "sound-synth: %s %s\n", path.string().c_str(), written.Reason().c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> output;
    std::optional<std::filesystem::path> waveforms;
    // Points into the catalogue's static array, so nothing here owns a recipe. A name given twice
    // is rendered and written twice.
    std::vector<const soundsynth::SoundRecipe*> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--list") {
            for (const auto& recipe : soundsynth::Catalog())
                std::printf("%.*s\n", static_cast<int>(recipe.Name.size()), recipe.Name.data());
            return 0;
        }
        if (arg == "--waveforms") {
            if (i + 1 >= argc) return Usage("--waveforms needs a folder");
            // Stepping over the folder here keeps the next pass from taking it for the output
            // folder or a sound's name. If the option is repeated, the last folder wins.
            waveforms = argv[++i];
        } else if (arg.starts_with("--")) {
            return Usage("unknown option " + std::string(arg));
        } else if (!output) {
            // The first argument that is not an option is the folder, whatever it says: "out
            // Pickup" writes one sound into out, while "Pickup" alone writes the whole catalogue
            // into a folder of that name.
            output = std::filesystem::path(arg);
        } else if (const auto* recipe = soundsynth::FindSound(arg)) {
            chosen.push_back(recipe);
        } else {
            return Usage("no sound named '" + std::string(arg) + "' (--list shows them)");
        }
    }
    if (!output) return Usage("name the folder to write into");
    if (chosen.empty()) {
        for (const auto& recipe : soundsynth::Catalog())
            chosen.push_back(&recipe);
    }
    // Folders are made only once the whole command line has been accepted, so a mistyped sound
    // name leaves the disk untouched.
    if (!MakeFolder(*output) || (waveforms && !MakeFolder(*waveforms))) return WriteFailed;

    // The first failed write ends the run; files finished before it stay in place.
    for (const auto* recipe : chosen) {
        const std::string name(recipe->Name);
        const auto pcm = soundsynth::RenderPcm(*recipe);
        // The header must carry the rate the recipe was rendered at, or the sound would play at
        // the wrong speed and pitch.
        const std::string wave = soundsynth::EncodeWave(pcm, recipe->Rate);
        if (!Write(*output / (name + ".wav"), wave)) return WriteFailed;
        if (waveforms && !Write(*waveforms / (name + ".png"), soundsynth::WaveformPng(pcm, 800, 160)))
            return WriteFailed;
        // 22050 samples at a rate of 11025 print as 2.00 s and 44144 bytes, header included.
        std::printf("wrote %s.wav: %.2f s, %zu bytes\n", name.c_str(),
                    static_cast<double>(pcm.size()) / recipe->Rate, wave.size());
        // Shows each line as its sound is done, even when stdout is a pipe and would otherwise
        // hold the text back.
        std::fflush(stdout);
    }
    return 0;
}
