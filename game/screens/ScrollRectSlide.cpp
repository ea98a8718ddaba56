// Carousel snapping and the centred ship.
#include "game/screens/ScrollRectSlide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/NumberText.h"
#include "game/screens/MusicAndSoundController.h"

// Collects the carousel's entries once in Start, then finds the one nearest the marker on each
// Update. RefreshItemHUD resizes the models, toggles the names and has ShowItemID turn the centred
// model's name into passOnIndex, which the shop reads to know which ship is meant. While dragging
// is false, the same pass ends in lerpToItem, which eases the content towards the centred entry;
// StartDrag and EndDrag switch that flag.
void ScrollRectSlide::DeclareFields(engine::FieldTable<ScrollRectSlide>& f) {
    f.Field("dragging", &ScrollRectSlide::dragging).Field("itemDistance", &ScrollRectSlide::itemDistance);
    f.Field("minItemNum", &ScrollRectSlide::minItemNum).Field("passOnIndex", &ScrollRectSlide::passOnIndex);
    f.Method("StartDrag", &ScrollRectSlide::StartDrag).Method("EndDrag", &ScrollRectSlide::EndDrag);
}

void ScrollRectSlide::Start() {
    engine::SceneObject* content = GetSceneObject().FindChild("ScrollPanel");
    engine::SceneObject* marker = GetSceneObject().FindChild("CenterToCompare");
    scrollPanel = content ? content->GetComponent<engine::RectTransform>() : nullptr;
    center = marker ? marker->GetComponent<engine::RectTransform>() : nullptr;
    if (!scrollPanel || !center) {
        engine::Debug::Log("carousel " + GetSceneObject().Path() +
                           " needs the children ScrollPanel and CenterToCompare with rectangles; it stays still");
        return;
    }
    engine::Transform& panel = content->GetTransform();
    // The children are listed only here, so the shop must have created its entries before this
    // runs. The vectors item, parts_ and centerDistance share one index, which is also the child
    // order.
    item.assign(panel.ChildCount(), nullptr);
    parts_.assign(panel.ChildCount(), EntryParts{});
    for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
        engine::SceneObject& entry = panel.GetChild(i)->Owner();
        item[i] = &entry;
        engine::SceneObject* model = entry.FindChild("Model");
        parts_[i] = {model ? &model->GetTransform() : nullptr, entry.FindChild("ItemName")};
    }
    centerDistance.assign(item.size(), 0.0f);
    if (item.size() < 2) {
        engine::Debug::Log("carousel " + GetSceneObject().Path() +
                           " has fewer than two entries; it has no spacing to snap to");
        return;
    }
    auto* first = item[0]->GetComponent<engine::RectTransform>();
    auto* second = item[1]->GetComponent<engine::RectTransform>();
    if (!first || !second) {
        engine::Debug::Log("carousel " + GetSceneObject().Path() + ": its first entries have no rectangles");
        return;
    }
    // The gap between the first two entries stands for the whole row, so the entries must be
    // evenly spaced. The fraction is dropped: positions 0 and 350.5 give 350.
    itemDistance = static_cast<int>(std::trunc(std::abs(second->anchoredPosition.x - first->anchoredPosition.x)));
}

void ScrollRectSlide::Update() { RefreshItemHUD(); }

void ScrollRectSlide::RefreshItemHUD() {
    engine::RectTransform* marker = center.Get();
    if (!marker || item.empty()) return;
    const float centreX = marker->ScreenPosition().x;
    for (std::size_t i = 0; i < item.size(); ++i) {
        engine::SceneObject* entry = item[i].Get();
        auto* rect = entry ? entry->GetComponent<engine::RectTransform>() : nullptr;
        // An entry that is gone or has no rectangle counts as infinitely far, so it cannot win
        // against one that can be measured.
        centerDistance[i] = rect ? std::abs(centreX - rect->ScreenPosition().x) : INFINITY;
    }
    const float nearest = *std::min_element(centerDistance.begin(), centerDistance.end());
    // Every entry at exactly the smallest distance takes its turn, so of
    // two tied entries the later one is left centred.
    for (std::size_t i = 0; i < item.size(); ++i) {
        // Exact comparison of floats works here because nearest is a copy of one of these very
        // values.
        if (centerDistance[i] != nearest) continue;
        minItemNum = static_cast<int>(i);
        for (std::size_t j = 0; j < item.size(); ++j) {
            const EntryParts& p = parts_[j];
            const bool centred = static_cast<int>(j) == minItemNum;
            if (p.model) {
                const float s = centred ? CentredScale : SideScale;
                p.model->SetLocalScale({s, s, s});
            }
            if (p.name) p.name->SetActive(centred);
            if (centred) {
                // The ship's index is carried by the name of the clone under the holder, not by
                // the entry's own name.
                engine::Transform* clone = p.model ? p.model->GetChild(0) : nullptr;
                if (clone) {
                    ShowItemID(clone->Owner().Name());
                } else {
                    Complain("carousel entry " + std::to_string(j) + " has no ship model under its Model holder");
                }
            }
        }
    }
    // Content moves left to bring later entries to the marker: with a spacing of 300, entry 2 is
    // centred at x = -600.
    if (!dragging) lerpToItem(-itemDistance * minItemNum);
}

void ScrollRectSlide::lerpToItem(int position) {
    engine::RectTransform* content = scrollPanel.Get();
    if (!content) return;
    const float x = content->anchoredPosition.x;
    // A frame of 0.016 s closes 0.32 of the gap, so from 0 towards -600 the content moves to -192.
    // From 0.05 s upwards the share is held at 1, which lands on the target instead of
    // overshooting it.
    const float t = std::clamp(engine::Time::deltaTime() * SettleRate, 0.0f, 1.0f);
    content->anchoredPosition.x = x + (static_cast<float>(position) - x) * t;
}

void ScrollRectSlide::ShowItemID(const std::string& ID) {
    if (ID.size() < 12) {
        Complain("carousel: model name '" + ID + "' has no ship index at characters 10 and 11");
        return;
    }
    // Positions count from 0, so the name needs at least 12 characters. A leading zero is dropped
    // before parsing: "07" becomes 7, and "00" becomes "0" and still reads as 0.
    std::string s = ID.substr(10, 2);
    if (s[0] == '0') s = s.substr(1);
    const std::optional<std::int32_t> index = NumberText::ParseInt(s);
    if (!index) {
        Complain("carousel: model name '" + ID + "' has no ship index at characters 10 and 11");
        return;
    }
    passOnIndex = *index;
}

// The flag stops RefreshItemHUD from pulling the content back while the player moves it; the
// nearest entry is still tracked during the drag.
void ScrollRectSlide::StartDrag() {
    dragging = true;
    if (MusicAndSoundController* sound = MusicAndSoundController::Instance.Get()) sound->PlayShipItemChooseSound();
}

void ScrollRectSlide::EndDrag() { dragging = false; }

void ScrollRectSlide::Complain(const std::string& line) {
    // Said once, not once a frame.
    if (line == lastComplaint_) return;
    lastComplaint_ = line;
    engine::Debug::Log(line);
}
