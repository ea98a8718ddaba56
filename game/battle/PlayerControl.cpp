// The player's ship.
#include "game/battle/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleSound.h"

namespace {

// Runs the player's ship from set-up to sinking. SpecialData has to come before Start, because
// InitialData fills the ship's hit points from the maximum set there. Each frame Update moves the
// ship by the stick, then places and tints its hit-point bar. Death clears isAlive, which ends
// steering, and DeathTime hides the ship and brings up the result. The HUD, stick, sounds and
// effects are each tested before use, so the ship works without them.
struct BarShade {
    float share;  // of the maximum hit points
    engine::Color top;
    engine::Color bottom;
};

// Green while the ship is sound, amber at half, red near the end.
constexpr BarShade kBarShades[] = {
    {0.0f, {1.0f, 0.28f, 0.22f, 1}, {0.7f, 0.04f, 0.06f, 1}},
    {0.5f, {1.0f, 0.8f, 0.25f, 1}, {0.88f, 0.46f, 0.05f, 1}},
    {1.0f, {0.45f, 1.0f, 0.5f, 1}, {0.1f, 0.7f, 0.3f, 1}},
};

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {engine::math::Lerp(a.r, b.r, t), engine::math::Lerp(a.g, b.g, t), engine::math::Lerp(a.b, b.b, t),
            engine::math::Lerp(a.a, b.a, t)};
}

// Picks the two neighbouring shades around the current share and blends them. With 75 of 100 hit
// points the share is 0.75, so the amber and green entries are used with t = 0.25 / 0.5 = 0.5,
// halfway between them.
void ShadeBar(engine::Slider& bar, int hp, int hpMax) {
    engine::RectTransform* fillRect = bar.fillRect.Get();
    auto* fill = fillRect ? fillRect->GetSceneObject().GetComponent<engine::Image>() : nullptr;
    if (!fill) return;
    // The casts avoid integer division, which would give 0 for any damaged ship. A maximum of zero
    // counts as an empty bar instead of dividing by it.
    float share = hpMax > 0 ? static_cast<float>(hp) / static_cast<float>(hpMax) : 0.0f;
    // Hit points below zero or above the maximum would otherwise push the blend past its end
    // colours.
    share = std::clamp(share, 0.0f, 1.0f);
    const BarShade* low = &kBarShades[0];
    const BarShade* high = &kBarShades[1];
    // A share of exactly 0.5 stays with the lower pair, where t is 1 and the result is pure amber.
    if (share > kBarShades[1].share) {
        low = &kBarShades[1];
        high = &kBarShades[2];
    }
    const float t = (share - low->share) / (high->share - low->share);
    fill->color = Mix(low->top, high->top, t);
    fill->gradientBottom = Mix(low->bottom, high->bottom, t);
}

}  // namespace

void PlayerControl::DeclareFields(engine::FieldTable<PlayerControl>& f) {
    f.Field("js_Angle", &PlayerControl::js_Angle).Field("HPUIUpD_Value", &PlayerControl::HPUIUpD_Value);
    f.Field("getGoldNumberUpD_Value", &PlayerControl::getGoldNumberUpD_Value);
}

// A missing stick is only logged; MovePlayer tests for it and takes the cruising branch.
void PlayerControl::Awake() {
    m_Transform = &GetTransform();
    engine::SceneObject* stickObject = GetScene().Find(JoyStickPath);
    m_JoyStick = stickObject ? stickObject->GetComponent<JoyStick>() : nullptr;
    if (!m_JoyStick) engine::Debug::Log(std::string("no stick at ") + JoyStickPath + ": the ship cruises straight on");
    shipRigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
}

// Derives the working values from the ship's data: a move speed of 10 is stored as 20, and an
// attack distance of 40 gives a launch force of 200. Only the maximum hit points change here, not
// the current ones or the bar's range.
void PlayerControl::SpecialData(int shipDataHP, int shipDataMoveSpeed, float shipDataAttackTime, int shipDataAttackDis,
                                int shipDataGunAttack, int shipDataGunFireMode) {
    shipHPMax = shipDataHP;
    moveSpeed = 2 * shipDataMoveSpeed;
    gunAttackDistance = static_cast<float>(shipDataAttackDis);
    gunAttackTime = shipDataAttackTime;
    launchForce = static_cast<float>(shipDataAttackDis) * 5.0f;
    gunAttack = shipDataGunAttack;
    gunFireMode = shipDataGunFireMode;
}

void PlayerControl::InitialData() {
    isAlive = true;
    // Both offsets are set on every start, replacing whatever the declared fields held.
    HPUIUpD_Value = 70;
    getGoldNumberUpD_Value = 120;
    BattleHud* hud = BattleHud::Current();
    shipHPSlider = hud ? hud->PlayerHpBar() : nullptr;
    if (!shipHPSlider) engine::Debug::Log("no player hit-point bar in the HUD: the ship's hit points are not shown");
    shipHP = shipHPMax;
    if (shipHPSlider) shipHPSlider->SetMaxValue(static_cast<float>(shipHPMax));
    gunTotalNode = GetTransform().Find("GunTotalNode");
    oneGunFireCD = 0.25f;
    SetUpGunGroups(1.0f, oneGunFireCD);
    gunShell = engine::TemplateLibrary::Instance().Get(ShellTemplatePath);
    engine::SceneObject* sound = GetSceneObject().FindChild("GunFireSound");
    gunFireSound = sound ? sound->GetComponent<engine::AudioSource>() : nullptr;
    RefreshUIHP();
    deathFX = ChildParticles("DeathFX");
    // Keeps the sinking effect quiet until DeathTime plays it.
    if (deathFX) deathFX->Stop();
    targetTag = "Enemy";
    stringGunshellName = PlayerShellPath;
    getGoldParticle = ChildParticles("RewardFX/GetGoldParticle");
    getLifeParticle = ChildParticles("RewardFX/GetLifeParticle");
}

void PlayerControl::Update() {
    // Moving first lets the bar follow this frame's position, not the last one's.
    MovePlayer();
    ShowFollowPlayerUI();
}

void PlayerControl::FixedUpdate() {
    // The ship is moved by setting its position, so speed picked up from collisions is cleared at
    // each physics step to stop it drifting.
    if (shipRigidbody) shipRigidbody->velocity = {0, 0, 0};
}

void PlayerControl::MovePlayer() {
    if (!isAlive) return;
    const float dt = engine::Time::deltaTime();
    const float speed = static_cast<float>(moveSpeed);
    if (m_JoyStick && m_JoyStick->isDown) {
        const engine::Vec3 a = JoyStick::AxisXZ();
        // The stick's deflection scales the speed as well as giving the direction: at speed 20 a
        // half-pushed stick moves the ship 10 units a second.
        m_Transform->SetPosition(m_Transform->Position() + a * dt * speed);
        // With x as the first argument the angle is measured from the z axis: pushing right gives
        // 90 degrees, pushing up gives 0. The factor turns radians into degrees.
        js_Angle = std::atan2(a.x, a.z) * 57.29578f;
        m_Transform->SetRotation(engine::math::FromEuler({0, js_Angle, 0}));
    } else {
        // With the stick released the ship keeps its heading at 45% speed, 9 units a second for a
        // speed of 20.
        m_Transform->SetPosition(m_Transform->Position() + m_Transform->Forward() * dt * speed * 0.45f);
    }
    const engine::Vec3 p = m_Transform->Position();
    // Puts the ship back at height zero every frame, whatever lifted or sank it.
    m_Transform->SetPosition({p.x, 0, p.z});
}

void PlayerControl::ShowFollowPlayerUI() {
    BattleHud* hud = BattleHud::Current();
    if (!hud || !shipHPSlider) return;
    shipHPSlider->GetTransform().SetLocalPosition(hud->PlaceOver(m_Transform, HPUIUpD_Value));
    ShadeBar(*shipHPSlider, shipHP, shipHPMax);
}

void PlayerControl::PlayerDamage(int shellDamage) {
    Damage(shellDamage);
    // Hits on a ship that has already sunk stop here too, so the HUD hears only of those it
    // survives.
    if (!isAlive) return;
    if (BattleHud* hud = BattleHud::Current()) hud->PlayerHit(shellDamage);
}

void PlayerControl::Death() {
    isAlive = false;
    if (BattleHud* hud = BattleHud::Current()) hud->PlayerSinking();
    playerDeathTimerCoroutine = StartRoutine(DeathTime());
}

// Stops the ship from being seen or hit at once, then holds the result back for half the effect's
// length, 1.5 seconds for a 3-second effect. Without an effect the wait is zero.
engine::Routine PlayerControl::DeathTime() {
    if (deathFX) deathFX->Play();
    isAlive = false;
    SetChildActive("ShipModel", false);
    SetChildActive("SprayFxTop", false);
    SinkWreck();
    SetHullColliderEnabled(false);
    if (shipHPSlider) shipHPSlider->GetSceneObject().SetActive(false);
    co_await engine::WaitForSeconds(deathFX ? deathFX->duration * 0.5f : 0.0f);
    if (BattleHud* hud = BattleHud::Current()) {
        hud->ShowResult();
    } else {
        engine::Debug::Log("the player's ship sank with no HUD to show the result");
    }
    StopRoutine(playerDeathTimerCoroutine);
}

// The ship keeps no gold count of its own; the amount goes straight to the HUD.
void PlayerControl::GetGoldReward(int getGoldNumber) {
    if (getGoldParticle) getGoldParticle->Play();
    if (BattleSound* sound = BattleSound::Current()) sound->GoldChime();
    if (BattleHud* hud = BattleHud::Current()) hud->GoldPickedUp(getGoldNumber);
}

void PlayerControl::GetLifeReward() {
    if (getLifeParticle) getLifeParticle->Play();
    if (BattleSound* sound = BattleSound::Current()) sound->RepairChime();
    // The fraction is dropped: a maximum of 55 repairs 16. From 45 that would make 61, so the next
    // line caps it at 55.
    const int repair = static_cast<int>(static_cast<float>(shipHPMax) * 0.3f);
    shipHP = std::min(shipHPMax, shipHP + repair);
    RefreshUIHP();
    if (BattleHud* hud = BattleHud::Current()) hud->RepairPickedUp();
}
