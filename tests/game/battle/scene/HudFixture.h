// A battle scene with only the HUD in it: the real HUD templates, the ship
// catalogue, two display models, the ad manager on a game-clock network, and
// a fresh default save. The player's ship is played by calling the HUD the
// way the ship does.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/components/RenderComponents.h"
#include "game/ads/AdsFixture.h"
#include "game/data/SaveDefaults.h"
#include "game/data/SaveRepair.h"
#include "game/data/ShopData.h"
#include "game/screens/GameUIManger.h"
#include "game/screens/HudComponents.h"

namespace hudtest {

class HudFixture : public adstest::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        engine::RegisterRenderComponents();
        RegisterHudComponents();
        for (const char* file : {"HUD/GameUICanvas.xml", "HUD/UI_GetGoldNumber.xml", "DataXml/ShopData.xml"}) {
            content.Write(file, adstest::SourceFile(std::string("content/") + file));
        }
        for (const char* model : {"ShipModel_00", "ShipModel_03"}) {
            WriteTemplate(std::string("ShopShip/") + model,
                          std::string("<Template><Object name=\"") + model +
                              "\"><Object name=\"Hull\" position=\"0 1 2\"/></Object></Template>");
        }
        WriteScene("PublicLoading", "<Object name=\"Main Camera\" tag=\"MainCamera\"/>\n");
        WriteScene("GameLevel_00",
                   "<Object name=\"Main Camera\" tag=\"MainCamera\" position=\"0 30 -20\" rotation=\"55 0 0\"><Camera/></Object>\n"
                   "<Object name=\"GameRoot\"/>\n"
                   "<Object name=\"Ads\"><AddGoogleAdMob/></Object>\n"
                   "<Instance template=\"HUD/GameUICanvas\"/>\n");
        savePath = engine::DataFolder::Path() + "/SaveData.xml";
        SaveRepair::WriteSave(savePath, SaveDefaults::Content);
    }

    // Loads the battle and runs its first frame (the HUD's Start).
    GameUIManger& Battle() {
        LoadScene("GameLevel_00");
        Frames(1, kFrame);
        return *GameUIManger::Instance.Get();
    }
    void SetSave(const std::string& key, int value) {
        ShopData store;
        ASSERT_TRUE(store.UpdateSaveByXml(savePath, key, std::to_string(value)));
    }
    ShopData Saved() const {
        ShopData store;
        store.ReadSaveByXml(savePath);
        return store;
    }
    engine::SceneObject* Find(const std::string& path) const {
        return engine::SceneManager::ActiveScene()->Find(path, true);
    }
    bool Active(const std::string& path) const {
        engine::SceneObject* o = Find(path);
        return o && o->ActiveSelf();
    }
    std::string TextOf(const std::string& path) const {
        engine::SceneObject* o = Find(path);
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    int LinesWith(const std::string& text) const {
        int n = 0;
        for (const std::string& line : log.Lines()) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // The ship's side of a pick-up: the label first, then the counter.
    static void CollectGold(GameUIManger& hud, int amount) {
        hud.CreateUIGetGoldNumber(amount);
        hud.ShowGameGoldNumber(amount);
    }

    std::string savePath;
};

inline constexpr const char* kResult = "GameUICanvas/ResultUI";
inline constexpr const char* kAdButton = "GameUICanvas/ResultUI/AdButton";
inline constexpr const char* kGold = "GameUICanvas/ResultUI/ScoreCard/GoldNumber";
inline constexpr const char* kBest = "GameUICanvas/ResultUI/ScoreCard/BestNumber";
inline constexpr const char* kNewRecord = "GameUICanvas/ResultUI/ScoreCard/NewRecord";
inline constexpr const char* kCounter = "GameUICanvas/PlayingUI/GoldCounter/Number";
inline constexpr const char* kInterstitialShown = "全屏-广告开始展示并铺满设备屏幕时";

}  // namespace hudtest
