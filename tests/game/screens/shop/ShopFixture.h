// Shared by the shop tests: a fresh engine with the shop's components, the
// game's own catalogue, shop templates and ship models copied into the
// test's content folder, a default save, and the script driver.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ScriptDriver.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/RenderComponents.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/data/SaveDefaults.h"
#include "game/data/ShopData.h"
#include "game/screens/MusicAndSoundController.h"
#include "game/screens/ShopComponents.h"
#include "support/EngineFixture.h"

// Sets up a shop that runs on real content but private files: SetUp opens silent audio, registers
// the components, copies the content and writes a default save and short tones. A test then edits
// the save with Save, calls LoadShop, drives the screen with Play and looks at the result through
// Shown, Entry, HullOf, Sounding and Saved. Save and Saved work on the file while the others read
// the live scene, so the two sides can be compared. ShopDamageTest calls SetUp again inside a
// test, once with no TearDown before it, so its steps must bear repeating.
class ShopFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioOutput::Open(engine::AudioDevice::Output::Silent);
        // Scene and template files name their components as tags, so these registrations have to
        // come before a test loads a scene.
        engine::RegisterUiComponents();
        engine::RegisterRenderComponents();
        engine::RegisterAudioComponents();
        engine::ComponentRegistry::Instance().Register<MusicAndSoundController>("MusicAndSoundController");
        RegisterShopComponents();
        engine::EventSystem::ClearQueue();
        Copy("DataXml/ShopData.xml");
        Copy("ShopUI/ShopPanel.xml");
        Copy("ShopUI/ShopItem.xml");
        Copy("Prefabs/MusicAndSound.xml");
        Copy("Prefabs/TipsNotSaved.xml");
        // Model files carry two digits, 00 to 25, so numbers below 10 get a leading zero: 7
        // becomes ShipModel_07.xml.
        for (int i = 0; i < 26; ++i) {
            Copy("ShopShip/ShipModel_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".xml");
        }
        // The temporary stream closes at the end of this statement, so the whole save is on disk
        // before anything reads it. Opening it also empties an older save, which resets it when
        // SetUp runs again.
        std::ofstream(SaveDefaults::FilePath()) << SaveDefaults::Content;
        for (const char* clip : {"ClickButton", "OpenTips", "GetNewShip", "ShipItemChoose"}) {
            // Five seconds outlast the steps between a sound and its check: CentreOn drags for 0.5
            // s and waits 1 s, and the choose sound must still be playing afterwards.
            WriteTone(std::string("Sounds/Effects/") + clip, 5);
        }
    }
    void TearDown() override {
        engine::EventSystem::ClearQueue();
        EngineFixture::TearDown();
        // Closed after the engine fixture is down, so whatever that still stops finds the device
        // open.
        engine::AudioOutput::Close();
    }

    void Copy(const std::string& rel) {
        // Binary mode keeps the bytes as they are on every platform. Working on a copy lets
        // ShopDamageTest overwrite a file, and the next SetUp puts it back.
        std::ifstream in(std::string(BROADSIDE_SOURCE_DIR) + "/content/" + rel, std::ios::binary);
        ASSERT_TRUE(in) << rel;
        std::stringstream text;
        text << in.rdbuf();
        content.Write(rel, text.str());
    }
    // A quiet 16-bit mono tone of `seconds` at the resource path `path`.
    void WriteTone(const std::string& path, float seconds) {
        const std::uint32_t rate = 8000;
        // 5 s at 8000 samples a second gives 40000 samples, or 80000 bytes at two bytes each.
        const std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
        std::string wav;
        auto u32 = [&wav](std::uint32_t v) {
            // WAV numbers are little-endian, so the lowest byte goes first whatever the host's
            // order: 80036 is written as A4 38 01 00.
            for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        auto u16 = [&wav](std::uint16_t v) {
            wav.push_back(static_cast<char>(v & 0xff));
            wav.push_back(static_cast<char>(v >> 8));
        };
        wav += "RIFF";
        // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the
        // samples, 80036 for the 5 s tone.
        u32(36 + samples * 2);
        wav += "WAVEfmt ";
        // The format block in its fixed order: 16 bytes long, PCM, one channel, sample rate, bytes
        // per second, bytes per sample frame, bits per sample. Changing the channels or the width
        // means changing the sizes derived from them too.
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        wav += "data";
        u32(samples * 2);
        // A square wave, 20 samples high and 20 low, so 8000 / 40 = 200 Hz. The cast stores -800
        // in two's complement as 64736, which a 16-bit reader takes back as -800.
        for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 40) < 20 ? 800 : -800));
        content.Write(path + ".wav", wav);
    }
    // Whether the scene's sound player is sounding the effect on `source`.
    bool Sounding(const std::string& source) const {
        engine::SceneObject* o = Object("MusicAndSound/" + source);
        engine::AudioSource* a = o ? o->GetComponent<engine::AudioSource>() : nullptr;
        // A missing object or audio source also gives false, so only a true result shows that the
        // name was found.
        return a && a->isPlaying();
    }
    void Save(const std::string& key, const std::string& value) {
        ShopData store;
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // save as it was.
        ASSERT_TRUE(store.UpdateSaveByXml(SaveDefaults::FilePath(), key, value)) << key;
    }
    // The save as the next screen would read it.
    static ShopData Saved() {
        // A new store each time, so the answer comes from the file and not from what the running
        // shop remembers.
        ShopData store;
        store.ReadSaveByXml(SaveDefaults::FilePath());
        return store;
    }

    // The menu scene's shop: the shop panel, a menu panel it returns to,
    // the sound player, the could-not-save note and a camera.
    engine::Scene& LoadShop() {
        // Menu starts hidden and is handed to ShopUIManager as startGameUI, so a test can tell
        // that the shop was left by Menu being shown. The templates named here are the ones SetUp
        // copied.
        WriteScene("Shop", R"(<Object name="Main Camera" tag="MainCamera"><Camera fieldOfView="40"/></Object>
<Instance template="Prefabs/MusicAndSound"/>
<Object name="Menu" active="false"/>
<Instance template="ShopUI/ShopPanel">
  <Modify path="."><ShopUIManager startGameUI="/Menu"/></Modify>
</Instance>
<Instance template="Prefabs/TipsNotSaved"/>
)");
        return LoadScene("Shop");
    }
    void Play(const std::string& script) {
        driver::StepResult r = driver_.Run(script, "shop");
        ASSERT_TRUE(r.ok) << r.message;
    }
    engine::SceneObject* Object(const std::string& path) const {
        // The true also finds hidden objects, which tests need to look inside closed panels; Shown
        // therefore asks separately whether the object is active.
        return engine::SceneManager::ActiveScene()->Find(path, true);
    }
    bool Shown(const std::string& path) const {
        engine::SceneObject* o = Object(path);
        return o && o->ActiveInHierarchy();
    }
    engine::SceneObject* Entry(int entry) const {
        // Entries are the scroll panel's children in order, so the shop must be loaded and the
        // number below the child count.
        engine::Transform& panel = Object("ShopPanel/SlidePanel/ScrollPanel")->GetTransform();
        return &panel.GetChild(static_cast<std::size_t>(entry))->Owner();
    }
    engine::Color HullOf(int entry) const {
        engine::SceneObject* e = Entry(entry)->FindChild("Model");
        // Goes from Model to the ship model under it and then to that model's first child, whose
        // renderer holds the colour. A ship model whose first child has no MeshRenderer would
        // break this.
        return e->GetTransform().GetChild(0)->GetChild(0)->Owner().GetComponent<engine::MeshRenderer>()->CurrentColor();
    }

    driver::ScriptDriver driver_;
};
