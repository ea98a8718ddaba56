// The sound worker: synthesises one sound of the catalogue per call and
// answers with its resource path and its WAV bytes, or nothing past the
// end of the catalogue.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/platform/web/BackgroundWorker.h"
#include "tools/soundgen/SoundCatalog.h"
#include "tools/soundgen/WavWriter.h"

extern "C" void broadside_make_sound(char* data, int size) {
    std::uint32_t index = 0;
    if (size >= 4) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(data);
        index = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    } else {
        index = UINT32_MAX;
    }
    const auto catalogue = soundgen::SoundCatalog();
    if (index >= catalogue.size()) {
        engine::BackgroundWorker::Respond({});
        return;
    }
    const soundgen::SoundSpec& sound = catalogue[index];
    soundgen::Track track = sound.render();
    const std::vector<std::uint8_t> wav = soundgen::WavBytes(track.Channels(), soundgen::kSampleRate, track.ToPcm16());
    const std::size_t pathLength = std::strlen(sound.resourcePath);
    std::vector<std::uint8_t> answer;
    answer.reserve(1 + pathLength + wav.size());
    answer.push_back(static_cast<std::uint8_t>(pathLength));
    answer.insert(answer.end(), sound.resourcePath, sound.resourcePath + pathLength);
    answer.insert(answer.end(), wav.begin(), wav.end());
    engine::BackgroundWorker::Respond(answer);
}
