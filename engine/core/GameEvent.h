// An event that code listens to and that data can bind to methods, as a
// button's click is bound in a scene file:
//   onClick="Canvas/Menu:StartGameUI.StartGame; Sound:Player.Play(0.5)"
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace engine {

class GameEvent {
public:
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Bound methods first (in their order), then code listeners.
    void Invoke();
    std::size_t ListenerCount() const { return listeners_.size() + calls_.size(); }

    struct PersistentCall {
        Ref<SceneObject> target;
        std::string path;
        std::string component;
        std::string method;
        float argument = 0;
    };
    std::vector<PersistentCall>& Calls() { return calls_; }
    const std::vector<PersistentCall>& Calls() const { return calls_; }

private:
    std::vector<std::function<void()>> listeners_;
    std::vector<PersistentCall> calls_;
};

// Calls `method` of the first component named `component` on `target`.
bool InvokeMethod(SceneObject& target, const std::string& component, const std::string& method, float argument);

template <>
struct FieldCodec<GameEvent> {
    static bool Parse(std::string_view s, GameEvent& v, FieldContext& ctx);
    static std::string Format(const GameEvent& v);
};

}  // namespace engine
