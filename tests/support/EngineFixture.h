// A fresh engine for each test: clock at zero, no scene, its own content
// folder and data folder, and the log captured.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "support/TempDir.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Init();
        engine::TemplateLibrary::Instance().Clear();
        engine::Resources::SetContentRoot(content.Path());
        engine::DataFolder::Set(data.Path());
        engine::PlayerPrefs::Reload();
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::TemplateLibrary::Instance().Clear();
    }

    // Writes "Scenes/<name>.xml" into the content folder.
    void WriteScene(const std::string& name, const std::string& body) {
        content.Write("Scenes/" + name + ".xml", "<Scene name=\"" + name + "\">\n" + body + "</Scene>\n");
    }
    void WriteTemplate(const std::string& path, const std::string& xml) { content.Write(path + ".xml", xml); }
    // Puts the scene in place at once, between frames, replacing the last.
    engine::Scene& LoadScene(const std::string& name) {
        engine::SceneManager::LoadSceneImmediately(name);
        return *engine::SceneManager::ActiveScene();
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(dt);
    }

    TempDir content;
    TempDir data;
    engine::LogCapture log;
};

}  // namespace testing_support
