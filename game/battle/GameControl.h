// Opens a battle: reads the ship catalogue, fills the shell and pick-up
// pools, puts the chosen ship at the origin with its catalogue values, and
// later drops the pick-ups that sunk enemies leave.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/ShopData.h"

class GameControl : public engine::Behaviour {
public:
    static constexpr const char* PlayerShipPrefix = "PlayerShip/Player_Ship_";
    // The ship a battle falls back to when the chosen one cannot be read.
    static constexpr const char* FirstShipModel = "ShopShip/ShipModel_00";

    static inline engine::Ref<GameControl> Instance;

    ShopData shopData;
    std::string itemXmlPath;
    int chooseShipIndex = 0;
    std::string gamePlayerPath;
    std::string gunShellPlayer;
    std::string gunShellEnemy;
    std::string rewardGoldPath;
    std::string rewardLifePath;

    static void DeclareFields(engine::FieldTable<GameControl>& f) {
        f.Field("chooseShipIndex", &GameControl::chooseShipIndex).Field("gamePlayerPath", &GameControl::gamePlayerPath);
        f.Field("gunShellPlayer", &GameControl::gunShellPlayer).Field("gunShellEnemy", &GameControl::gunShellEnemy);
        f.Field("rewardGoldPath", &GameControl::rewardGoldPath).Field("rewardLifePath", &GameControl::rewardLifePath);
    }

    void Awake() override;

    static std::string StringChooseConvert(const std::string& temChange);
    // -1 when the characters at 19 and 20 are not two digits.
    static int StringIndexConvert(const std::string& chooseShipPath);
    void ResetGamePlayer(const std::string& playerPath, int index);
    void CreateReward(const std::string& rewardPath, engine::Transform& targetTransform, int rewardValue);

private:
    // The stored choice, or the first ship (logged) when it names no
    // catalogue record or no battle template.
    std::string ChosenShip() const;
};
