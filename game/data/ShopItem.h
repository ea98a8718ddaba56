// One ship of the catalogue. Values stay text; each screen parses what it
// shows or plays with.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// Holds one catalogue record as an integer ID and eleven texts, with no check on what the texts
// contain. ShopData::ReadItemByXml builds these in document order, and code that needs a number
// must parse the text and handle failure itself. The fields are public, so they can change without
// going through the setters, which add no checks either.
class ShopItem {
public:
    // `armor` lands in cameraDistance: the catalogue's historical column name.
    ShopItem(std::int32_t idValue, std::string nameValue, std::string hpValue, std::string moveSpeedValue,
             std::string attackValue, std::string attackModeValue, std::string attackTimeValue,
             std::string attackDistanceValue, std::string armorValue, std::string qualityValue,
             std::string modelAddressValue, std::string priceValue);

    std::int32_t Id() const { return id; }
    void SetId(std::int32_t v) { id = v; }
    // The text getters return references into the item, so a reference lasts no longer than the
    // item itself; growth of the vector that holds it also ends it.
    const std::string& Name() const { return name; }
    void SetName(std::string v) { name = std::move(v); }
    const std::string& Hp() const { return hp; }
    void SetHp(std::string v) { hp = std::move(v); }
    const std::string& MoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(std::string v) { moveSpeed = std::move(v); }
    const std::string& Attack() const { return attack; }
    void SetAttack(std::string v) { attack = std::move(v); }
    const std::string& AttackMode() const { return attackMode; }
    void SetAttackMode(std::string v) { attackMode = std::move(v); }
    const std::string& AttackTime() const { return attackTime; }
    void SetAttackTime(std::string v) { attackTime = std::move(v); }
    const std::string& AttackDistance() const { return attackDistance; }
    void SetAttackDistance(std::string v) { attackDistance = std::move(v); }
    const std::string& Quality() const { return quality; }
    void SetQuality(std::string v) { quality = std::move(v); }
    const std::string& CameraDistance() const { return cameraDistance; }
    void SetCameraDistance(std::string v) { cameraDistance = std::move(v); }
    const std::string& ModelAddress() const { return modelAddress; }
    void SetModelAddress(std::string v) { modelAddress = std::move(v); }
    const std::string& Price() const { return price; }
    void SetPrice(std::string v) { price = std::move(v); }

    // Already a number because the reader refuses a record whose ID does not parse.
    std::int32_t id;
    std::string name;
    std::string hp;
    std::string moveSpeed;
    std::string attack;
    std::string attackMode;
    std::string attackTime;
    std::string attackDistance;
    std::string quality;
    // Filled from the constructor's `armorValue`, which the reader takes from child 8, counting
    // from 0.
    std::string cameraDistance;
    std::string modelAddress;
    std::string price;
};
