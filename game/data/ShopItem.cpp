// One ship of the catalogue.
#include "game/data/ShopItem.h"

#include <utility>

// Builds a catalogue record by moving each text into its field, unparsed. Eleven parameters share
// one type, so two swapped arguments still compile: callers must keep this order, in which
// `armorValue`, the source of cameraDistance, comes before `qualityValue`, although the fields are
// declared the other way round.
ShopItem::ShopItem(std::int32_t idValue, std::string nameValue, std::string hpValue, std::string moveSpeedValue,
                   std::string attackValue, std::string attackModeValue, std::string attackTimeValue,
                   std::string attackDistanceValue, std::string armorValue, std::string qualityValue,
                   std::string modelAddressValue, std::string priceValue)
    : id(idValue),
      name(std::move(nameValue)),
      hp(std::move(hpValue)),
      moveSpeed(std::move(moveSpeedValue)),
      attack(std::move(attackValue)),
      attackMode(std::move(attackModeValue)),
      attackTime(std::move(attackTimeValue)),
      attackDistance(std::move(attackDistanceValue)),
      quality(std::move(qualityValue)),
      cameraDistance(std::move(armorValue)),
      modelAddress(std::move(modelAddressValue)),
      price(std::move(priceValue)) {}
