// A fresh engine with every component the shells, pick-ups, sea, camera and
// sound need, the game's own templates copied into the test's content
// folder on request, and short tones standing in for the game's sounds.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "game/screens/GameComponents.h"
#include "support/EngineFixture.h"

class EffectsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioOutput::Open(engine::AudioDevice::Output::Silent);
        RegisterGameComponents();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::AudioOutput::Close();
    }

    // The game's template at `path`, as shipped.
    void CopyTemplate(const std::string& path) {
        std::ifstream in(std::string(BROADSIDE_SOURCE_DIR) + "/content/" + path + ".xml", std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::stringstream text;
        text << in.rdbuf();
        WriteTemplate(path, text.str());
    }

    // A quiet 16-bit mono tone of `seconds` at `path` (a resource path).
    void WriteTone(const std::string& path, float seconds) {
        const std::uint32_t rate = 8000;
        const std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
        std::string wav;
        auto u32 = [&wav](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        auto u16 = [&wav](std::uint16_t v) {
            wav.push_back(static_cast<char>(v & 0xff));
            wav.push_back(static_cast<char>(v >> 8));
        };
        wav += "RIFF";
        u32(36 + samples * 2);
        wav += "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        wav += "data";
        u32(samples * 2);
        for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 40) < 20 ? 800 : -800));
        content.Write(path + ".wav", wav);
    }
};
