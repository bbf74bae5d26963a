// Makes the game's sound clips from code and writes them as WAV files.
#include "ClipBook.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
const char* const USAGE = R"(Usage: petshop-synth [--out DIR]

Synthesises the game's seven clips (the music loop and six sounds) as 16-bit mono WAV files,
Name.wav for each name in the assets' audio/clips.json; the same bytes on every run.

  --out DIR   where to write them (default: the source tree's assets/audio)
  --help      this text
)";
} // namespace

int main(int argc, char** argv)
{
    // Skips the program name, and copes with an argc of 0, where there is none to skip.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::filesystem::path out = std::filesystem::path(PETSHOP_ASSETS_DIR) / "audio";
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        // Help returns before any folder or file is made, though arguments ahead of it have
        // already been checked.
        if (args[i] == "--help" || args[i] == "-h")
        {
            std::cout << USAGE;
            return 0;
        }
        // An --out with nothing after it fails this test and is reported below as an unexpected
        // argument. If it is given twice, the last folder wins.
        if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else
        {
            std::cerr << "petshop-synth: unexpected argument \"" << args[i] << "\"\n" << USAGE;
            return 2;
        }
    }

    std::error_code error;
    // The error_code overload reports failure without throwing; a folder that could not be made
    // shows up below, when the first clip fails to write.
    std::filesystem::create_directories(out, error);
    for (const std::string_view name : Synth::ClipBook::NAMES)
    {
        const std::string wav = Synth::ClipBook::Wav(name);
        const std::filesystem::path file = out / (std::string(name) + ".wav");
        // Binary mode keeps the bytes as they are on platforms that would otherwise translate line
        // ends.
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream.write(wav.data(), static_cast<std::streamsize>(wav.size()));
        // Flushing pushes out buffered bytes before the check, so a failed open, write or flush is
        // caught here. Clips written earlier in the loop stay on disk.
        if (!stream.flush())
        {
            std::cerr << "petshop-synth: cannot write " << file.string() << "\n";
            return 1;
        }
        std::cout << file.string() << ": " << wav.size() << " bytes\n";
    }
    return 0;
}
