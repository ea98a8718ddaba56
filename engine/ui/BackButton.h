// The phone's back button (Escape on desktop). Each press closes the panel
// that was opened last (a `BackButtonPanel`: it runs its `onBack` event, or
// switches itself off when it has none); with no panel open, the scene's
// `BackButtonRoot` runs its `onBack` event (a battle opens its pause panel)
// or, with none, opens its quit dialog; without a root nothing happens.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameEvent.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class BackButtonPanel : public Behaviour {
public:
    GameEvent onBack;
    static void DeclareFields(FieldTable<BackButtonPanel>& f) {
        f.Field("onBack", &BackButtonPanel::onBack).Method("Back", &BackButtonPanel::Back);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // What a back press does to this panel.
    void Back();
    std::uint64_t OpenedAt() const { return openedAt_; }

private:
    std::uint64_t openedAt_ = 0;
};

class BackButtonRoot : public Behaviour {
public:
    Ref<SceneObject> quitDialog;
    GameEvent onBack;
    static void DeclareFields(FieldTable<BackButtonRoot>& f) {
        f.Field("quitDialog", &BackButtonRoot::quitDialog).Field("onBack", &BackButtonRoot::onBack);
        f.Method("Quit", &BackButtonRoot::Quit);
    }

    void Awake() override;
    void OnDestroy() override;
    // Closes the program at the end of the frame (the quit dialog's Yes).
    void Quit();
};

class BackButtonSystem : public SceneSystem {
public:
    explicit BackButtonSystem(Scene&) {}
    void Add(BackButtonPanel* p) { panels_.push_back(p); }
    void Remove(BackButtonPanel* p);
    void SetRoot(BackButtonRoot* r) { root_ = r; }
    std::uint64_t NextStamp() { return ++stamp_; }
    void OnFrameStart() override;

private:
    std::vector<BackButtonPanel*> panels_;
    BackButtonRoot* root_ = nullptr;
    std::uint64_t stamp_ = 0;
};

}  // namespace engine
