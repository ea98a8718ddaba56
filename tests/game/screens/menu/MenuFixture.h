// Shared by the harbour menu's tests: the game's built content and every
// component, a default save, a silent audio device, the house-ad network on
// the game clock and the script driver with its ads verbs.
#pragma once

#include <fstream>
#include <string>

#include "app/AdsVerbs.h"
#include "app/ScriptDriver.h"
#include "engine/adsdk/MobileAds.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/data/SaveDefaults.h"
#include "game/data/ShopData.h"
#include "game/screens/GameComponents.h"
#include "game/screens/MenuComponents.h"
#include "game/screens/ShopComponents.h"
#include "support/EngineFixture.h"

class MenuFixture : public testing_support::EngineFixture {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioOutput::Open(engine::AudioDevice::Output::Silent);
        RegisterGameComponents();
        RegisterShopComponents();
        RegisterMenuComponents();
        // The build's content folder: it carries the generated music the
        // switches start and stop (tests run from the build folder).
        engine::Resources::SetContentRoot("content");
        engine::EventSystem::ClearQueue();
        engine::Screen::SetSize(1920, 1080);
        driver::AddAdsVerbs(driver_);
        std::ofstream(SaveDefaults::FilePath()) << SaveDefaults::Content;
        Play("date 2027-01-01");
    }
    void TearDown() override {
        engine::EventSystem::ClearQueue();
        EngineFixture::TearDown();
        engine::ads::MobileAds::SetNetwork(nullptr);
        engine::DeviceClock::ClearOverride();
        engine::AudioOutput::Close();
    }

    void Save(const std::string& key, const std::string& value) {
        ShopData store;
        ASSERT_TRUE(store.UpdateSaveByXml(SaveDefaults::FilePath(), key, value)) << key;
    }
    static ShopData Saved() {
        ShopData store;
        store.ReadSaveByXml(SaveDefaults::FilePath());
        return store;
    }
    // `claims` rewards taken, the last on 2027-01-01.
    void SignedIn(int claims) {
        Save("SignInNumber", std::to_string(claims));
        Save("SignInTime_Year", "2027");
        Save("SignInTime_Month", "1");
        Save("SignInTime_Day", "1");
    }
    // The menu scene started on `date`, one frame in.
    void StartMenu(const std::string& date = "2027-01-01") {
        Play("date " + date);
        LoadScene("GameStart");
        Play("frames 1");
    }
    void Play(const std::string& script) {
        driver::StepResult r = driver_.Run(script, "menu");
        ASSERT_TRUE(r.ok) << r.message;
    }
    engine::SceneObject* Object(const std::string& path) const {
        return engine::SceneManager::ActiveScene()->Find(path, true);
    }
    bool Shown(const std::string& path) const {
        engine::SceneObject* o = Object(path);
        return o && o->ActiveInHierarchy();
    }

    driver::ScriptDriver driver_{kFrame};
};
