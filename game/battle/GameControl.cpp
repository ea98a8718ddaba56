// The battle set-up and the pick-up drops.
#include "game/battle/GameControl.h"

#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/nav/components/NavComponents.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PoolManager.h"
#include "game/battle/RewardGold.h"
#include "game/battle/RewardLife.h"
#include "game/data/NumberText.h"

namespace {

// Awake reads the ship catalogue, fills four pools, then turns the stored choice into a battle
// ship. The catalogue has to come first, because ChosenShip checks the choice against it and
// ResetGamePlayer takes the ship's values from it. One two-digit number in the stored path leads
// to both the battle template and the catalogue record. CreateReward works apart from this set-up
// and relies only on the pools being filled.
int Int(const std::string& text) { return NumberText::ParseInt(text).value_or(0); }
float Number(const std::string& text) { return static_cast<float>(NumberText::ParseNumber(text).value_or(0.0)); }

}  // namespace

void GameControl::Awake() {
    Instance = this;
    shopData = ShopData();
    itemXmlPath = engine::Resources::LoadText(std::string(ShopData::CatalogueResource)).value_or("");
    shopData.ReadItemByXml(itemXmlPath);
    if (PoolManager* pools = PoolManager::GetInstance()) {
        pools->Init(gunShellPlayer, 50);
        pools->Init(gunShellEnemy, 50);
        pools->Init(rewardGoldPath, 20);
        pools->Init(rewardLifePath, 20);
    }
    // Both conversions start from the same string, so the model on the sea and the catalogue
    // values belong to the same ship number.
    const std::string chosen = ChosenShip();
    gamePlayerPath = StringChooseConvert(chosen);
    chooseShipIndex = StringIndexConvert(chosen);
    ResetGamePlayer(gamePlayerPath, chooseShipIndex);
}

std::string GameControl::ChosenShip() const {
    const std::string stored = engine::PlayerPrefs::GetString("PlayerPath");
    const int index = StringIndexConvert(stored);
    const char* problem = nullptr;
    // The negative case is ruled out before the size comparison, and the template is looked up
    // only for a number the catalogue has.
    if (index < 0) {
        problem = "has no ship number";
    } else if (index >= static_cast<int>(shopData.shopItemList.size())) {
        problem = "names no catalogue ship";
    } else if (!engine::TemplateLibrary::Instance().Get(StringChooseConvert(stored))) {
        problem = "names no battle ship";
    }
    if (!problem) return stored;
    engine::Debug::Log("PlayerPath '" + stored + "' " + problem + "; the battle starts with ship 00");
    return FirstShipModel;
}

std::string GameControl::StringChooseConvert(const std::string& temChange) {
    // Keeps only the number: "ShopShip/ShipModel_00" has its digits at 19 and 20 and becomes
    // "PlayerShip/Player_Ship_00". The length test matters because substr throws when it starts
    // beyond the end; a shorter path yields the bare prefix.
    return PlayerShipPrefix + (temChange.size() >= 21 ? temChange.substr(19, 2) : std::string());
}

int GameControl::StringIndexConvert(const std::string& chooseShipPath) {
    return NumberText::TwoDigitsAt(chooseShipPath, 19).value_or(-1);
}

void GameControl::ResetGamePlayer(const std::string& playerPath, int index) {
    engine::SceneObject* ship = engine::SceneBuilder::Instantiate(playerPath);
    PlayerControl* player = ship ? ship->GetComponent<PlayerControl>() : nullptr;
    if (!player) {
        engine::Debug::Log("battle ship '" + playerPath + "' could not be put on the sea");
        return;
    }
    engine::Transform& t = ship->GetTransform();
    t.SetPosition({0, 0, 0});
    t.SetRotation(engine::Quat(1, 0, 0, 0));
    t.SetLocalScale({1, 1, 1});
    if (auto* agent = ship->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(true);
    // EnemyControl's tick sends no ships while this is false. It is set before the catalogue
    // check, so a ship without a record still counts as alive.
    player->isAlive = true;
    if (index < 0 || index >= static_cast<int>(shopData.shopItemList.size())) {
        engine::Debug::Log("ship " + std::to_string(index) + " is not in the catalogue: it sails without its values");
        return;
    }
    const ShopItem& item = shopData.shopItemList[static_cast<std::size_t>(index)];
    const int hp = Int(item.Hp());
    const int moveSpeed = Int(item.MoveSpeed());
    const float attackTime = Number(item.AttackTime());
    const int attackDistance = Int(item.AttackDistance());
    const int attack = Int(item.Attack());
    const int attackMode = Int(item.AttackMode());
    player->SpecialData(hp, moveSpeed, attackTime, attackDistance, attack, attackMode);
}

void GameControl::CreateReward(const std::string& rewardPath, engine::Transform& targetTransform, int rewardValue) {
    PoolManager* pools = PoolManager::GetInstance();
    engine::SceneObject* reward = pools ? pools->Spawn(rewardPath) : nullptr;
    if (!reward) {
        engine::Debug::Log("no pick-up from pool '" + rewardPath + "'");
        return;
    }
    // Only the position is copied, so the pick-up stays where it was dropped when targetTransform
    // later moves.
    reward->GetTransform().SetPosition(targetTransform.Position());
    reward->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
    if (reward->CompareTag("RewardGold")) {
        if (auto* gold = reward->GetComponent<RewardGold>()) {
            // A gold pick-up gets its worth at each drop, replacing what the reused clone carried
            // before; a life pick-up takes no rewardValue.
            gold->rewardValue = rewardValue;
            gold->StartTimer();
        }
    }
    if (reward->CompareTag("RewardLife")) {
        if (auto* life = reward->GetComponent<RewardLife>()) life->StartTimer();
    }
    // A reused pick-up may come back with its particles, model or collider off, so all three are
    // switched on for each drop.
    for (const char* child : {"IdelParticle", "RewardModel"}) {
        if (engine::SceneObject* part = reward->FindChild(child)) part->SetActive(true);
    }
    if (auto* box = reward->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
}
