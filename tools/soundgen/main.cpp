// soundgen: synthesises every sound of the game into WAV files.
// Usage: soundgen CONTENT_DIR [STAMP_FILE]
#include <cstdio>
#include <string>

#include "tools/soundgen/SoundCatalog.h"
#include "tools/soundgen/WavWriter.h"

// Renders each catalogue entry and writes it below the content folder, carrying on after a failed
// file so that one run reports them all. Exit code 2 means wrong usage and 1 a failed write.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen CONTENT_DIR [STAMP_FILE]\n");
        return 2;
    }
    std::string root = argv[1];
    int failures = 0;
    for (const soundgen::SoundSpec& entry : soundgen::SoundCatalog()) {
        soundgen::Track track = entry.render();
        std::string path = root + "/" + entry.resourcePath + ".wav";
        if (!soundgen::WriteWav(path, track.Channels(), soundgen::kSampleRate, track.ToPcm16())) ++failures;
    }
    // Returning here keeps the stamp from being written unless every sound succeeded.
    if (failures > 0) return 1;
    if (argc >= 3) {
        std::FILE* stamp = std::fopen(argv[2], "w");
        if (!stamp) {
            std::fprintf(stderr, "soundgen: cannot write stamp %s\n", argv[2]);
            return 1;
        }
        std::fputs("sounds generated\n", stamp);
        std::fclose(stamp);
    }
    return 0;
}
