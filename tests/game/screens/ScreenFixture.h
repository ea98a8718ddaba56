// Shared by the screen tests: a fresh engine with the UI and screen
// components, and a way to play frames until the scene changes.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UiComponents.h"
#include "game/screens/ScreenComponents.h"
#include "support/EngineFixture.h"

class ScreenFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUiComponents();
        RegisterScreenComponents();
    }
    // Plays frames of `dt` until the active scene is no longer `scene` or
    // `limit` seconds of game time have passed; the game time it took.
    float PlayWhileIn(const std::string& scene, float limit, float dt = 1.0f / 60) {
        const float start = engine::Time::time();
        while (engine::SceneManager::ActiveSceneName() == scene && engine::Time::time() - start < limit) {
            engine::Engine::Frame(dt);
        }
        return engine::Time::time() - start;
    }
    // A frame that moves no smoothing: the frame time is 0.
    void StillFrames(int n) { Frames(n, 0); }
};
