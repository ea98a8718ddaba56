// Back button handling.
#include "engine/ui/BackButton.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Hands each back press to a single receiver through the scene's BackButtonSystem. Panels register
// in Awake and leave in OnDestroy, because the system holds plain pointers to them. Enabling a
// panel takes a new, higher stamp, and the highest stamp among the active panels marks the one
// opened last.
void BackButtonPanel::Awake() { GetScene().System<BackButtonSystem>().Add(this); }

// Reopening moves a panel to the front: A takes 1, B takes 2, A opened again takes 3 and gets the
// next press.
void BackButtonPanel::OnEnable() { openedAt_ = GetScene().System<BackButtonSystem>().NextStamp(); }

void BackButtonPanel::OnDestroy() { GetScene().System<BackButtonSystem>().Remove(this); }

void BackButtonPanel::Back() {
    if (onBack.ListenerCount() > 0) {
        onBack.Invoke();
    } else {
        GetSceneObject().SetActive(false);
    }
}

void BackButtonRoot::Awake() { GetScene().System<BackButtonSystem>().SetRoot(this); }

void BackButtonRoot::OnDestroy() { GetScene().System<BackButtonSystem>().SetRoot(nullptr); }

void BackButtonRoot::Quit() {
    Debug::Log("back button: quitting");
    Input::RequestQuit();
}

void BackButtonSystem::Remove(BackButtonPanel* p) { panels_.erase(std::remove(panels_.begin(), panels_.end(), p), panels_.end()); }

void BackButtonSystem::OnFrameStart() {
    if (!Input::GetBackPressed()) return;
    BackButtonPanel* top = nullptr;
    for (BackButtonPanel* p : panels_) {
        // Closed panels stay registered, so they are filtered out here.
        if (p->IsActiveAndEnabled() && (!top || p->OpenedAt() > top->OpenedAt())) top = p;
    }
    if (top) {
        // Called after the loop has ended, so a listener may add or remove panels without
        // disturbing the iteration.
        top->Back();
        return;
    }
    if (!root_ || !root_->IsActiveAndEnabled()) return;
    if (root_->onBack.ListenerCount() > 0) {
        root_->onBack.Invoke();
    } else if (SceneObject* dialog = root_->quitDialog.Get()) {
        dialog->SetActive(true);
    }
}

}  // namespace engine
