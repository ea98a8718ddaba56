// One ship of the shop's carousel: its name label and its 3D model, dimmed
// until the ship is owned, and the catalogue values the shop buys it with.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class ShopItemUI : public engine::Behaviour {
public:
    engine::Transform* m_Transform = nullptr;
    // The holder "Model" the ship's model clone hangs under.
    engine::Ref<engine::SceneObject> itemModel;
    // The label on the child "ItemName".
    engine::Ref<engine::Text> itemName;
    std::string passOnItemAddress;
    std::int32_t passOnItemPrice = 0;
    std::int32_t passOnItemId = 0;

    static void DeclareFields(engine::FieldTable<ShopItemUI>& f);

    void Awake() override;

    void SetItemUIValue(std::int32_t id, const std::string& name, const std::string& modelAddress,
                        const std::string& price, std::int32_t state);
    void ResetItemModelMaterial();
};
