// The note shown, then hidden on the game clock.
#include "game/screens/TimedNote.h"

void TimedNote::Show(const std::string& text) {
    if (label) label->text = text;
    GetSceneObject().SetActive(true);
    StopRoutine(hide_);
    hide_ = StartRoutine(HideLater());
}

engine::Routine TimedNote::HideLater() {
    co_await engine::WaitForSeconds(seconds);
    GetSceneObject().SetActive(false);
}
