// The shop's carousel: finds the entry nearest the centre marker, enlarges
// its model and shows its name, publishes the centred ship's catalogue
// index, and, between drags, slides the content until that entry sits on
// the marker. The scroll view itself does the dragging.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

class ScrollRectSlide : public engine::Behaviour {
public:
    static constexpr float CentredScale = 1.8f;
    static constexpr float SideScale = 0.75f;
    // Share of the remaining gap closed per second of frame time.
    static constexpr float SettleRate = 20.0f;

    engine::Ref<engine::RectTransform> scrollPanel;
    engine::Ref<engine::RectTransform> center;
    std::vector<engine::Ref<engine::SceneObject>> item;
    std::vector<float> centerDistance;
    bool dragging = false;
    int itemDistance = 0;
    int minItemNum = 0;
    int passOnIndex = 0;

    static void DeclareFields(engine::FieldTable<ScrollRectSlide>& f);

    void Start() override;
    void Update() override;

    void RefreshItemHUD();
    void lerpToItem(int position);
    void ShowItemID(const std::string& ID);
    void StartDrag();
    void EndDrag();

private:
    struct EntryParts {
        engine::Transform* model = nullptr;
        engine::SceneObject* name = nullptr;
    };
    void Complain(const std::string& line);

    std::vector<EntryParts> parts_;
    std::string lastComplaint_;
};
