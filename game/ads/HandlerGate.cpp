// Opening and closing the manager's handler gate.
#include "game/ads/HandlerGate.h"

// Keeps the open flag in state shared with every wrapped callback, so one that outlives the gate
// still finds it closed.
HandlerGate::HandlerGate() : state_(std::make_shared<State>()) {}

HandlerGate::~HandlerGate() { Close(); }

void HandlerGate::Close() {
    std::lock_guard<std::recursive_mutex> lock(state_->mutex);
    state_->open = false;
}

bool HandlerGate::IsOpen() const {
    std::lock_guard<std::recursive_mutex> lock(state_->mutex);
    return state_->open;
}
