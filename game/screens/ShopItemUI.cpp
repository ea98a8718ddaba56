// Filling one shop entry.
#include "game/screens/ShopItemUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/data/NumberText.h"

namespace {

// Fills one carousel entry from catalogue values and keeps what a purchase needs. Awake finds the
// label and the model holder, SetItemUIValue then writes the name, hangs a model clone under the
// holder and tints its mesh by ownership. After a saved purchase the shop calls
// ResetItemModelMaterial, which gives the same mesh the owned colour.
const engine::Color kOwned{1, 1, 1, 1};
const engine::Color kDimmed{0.15f, 0.15f, 0.15f, 1};

}  // namespace

void ShopItemUI::DeclareFields(engine::FieldTable<ShopItemUI>& f) {
    f.Field("itemModel", &ShopItemUI::itemModel).Field("itemName", &ShopItemUI::itemName);
    f.Field("passOnItemAddress", &ShopItemUI::passOnItemAddress).Field("passOnItemPrice", &ShopItemUI::passOnItemPrice);
    f.Field("passOnItemId", &ShopItemUI::passOnItemId);
}

void ShopItemUI::Awake() {
    m_Transform = &GetTransform();
    // References that are already set are kept; the search by child name only fills the gaps.
    if (!itemModel) itemModel = GetSceneObject().FindChild("Model");
    if (!itemName) {
        engine::SceneObject* label = GetSceneObject().FindChild("ItemName");
        itemName = label ? label->GetComponent<engine::Text>() : nullptr;
    }
}

// Works from the label to the model to the stored values and stops, with a log line, at the first
// piece that is missing. Each call adds a clone under the holder without removing an earlier one,
// so it is meant to run once per entry.
void ShopItemUI::SetItemUIValue(std::int32_t id, const std::string& name, const std::string& modelAddress,
                                const std::string& price, std::int32_t state) {
    engine::Text* label = itemName.Get();
    if (!label) {
        engine::Debug::Log("shop entry " + GetSceneObject().Path() + " has no ItemName label; it stays empty");
        return;
    }
    label->text = name;
    engine::SceneObject* holder = itemModel.Get();
    if (!holder) {
        engine::Debug::Log("shop entry " + GetSceneObject().Path() + " has no Model holder; " + name +
                           " shows no model");
        return;
    }
    engine::SceneObject* model = engine::SceneBuilder::Instantiate(modelAddress, &holder->GetTransform());
    if (!model) {
        engine::Debug::Log("shop entry " + name + ": no ship model at " + modelAddress);
        return;
    }
    // The clone takes the holder's world position and rotation in place of any its template
    // brought along; its scale is left alone.
    model->GetTransform().SetPosition(holder->GetTransform().Position());
    model->GetTransform().SetRotation(holder->GetTransform().Rotation());
    // The mesh has to sit on the model's first child, the same place ResetItemModelMaterial looks.
    engine::Transform* hull = model->GetTransform().GetChild(0);
    engine::MeshRenderer* renderer = hull ? hull->Owner().GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) {
        engine::Debug::Log("shop entry " + name + ": the model at " + modelAddress + " has no mesh as its first child");
        return;
    }
    // Only state 1 counts as owned; both 0 (for sale) and -1 (daily reward) are dimmed.
    renderer->SetColor(state == 1 ? kOwned : kDimmed);
    passOnItemAddress = modelAddress;
    // BuyButton reads this id to name the save entry it sets, so 7 here becomes the key "ID7".
    passOnItemId = id;
    const std::optional<std::int32_t> parsed = NumberText::ParseInt(price);
    if (!parsed) {
        engine::Debug::Log("shop entry " + name + ": price '" + price + "' is not a whole number");
        return;
    }
    passOnItemPrice = *parsed;
}

// Walks the tree afresh: the holder "Model", its first child (the clone), then that clone's first
// child (the mesh). A break anywhere in this chain ends in the log line, with no colour changed.
void ShopItemUI::ResetItemModelMaterial() {
    engine::Transform* holder = GetTransform().Find("Model");
    engine::Transform* model = holder ? holder->GetChild(0) : nullptr;
    engine::Transform* hull = model ? model->GetChild(0) : nullptr;
    engine::MeshRenderer* renderer = hull ? hull->Owner().GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) {
        engine::Debug::Log("shop entry " + GetSceneObject().Path() + " has no model mesh to light up");
        return;
    }
    renderer->SetColor(kOwned);
}
