// Invoking events and parsing their bindings.
#include "engine/core/GameEvent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Runs a named method on an object's component and reads the text that binds events to such
// methods. Parsing stores each binding by path and defers the path lookup until the document is
// built; Invoke then passes every binding with a live target to InvokeMethod, and runs the code
// listeners afterwards.
bool InvokeMethod(SceneObject& target, const std::string& component, const std::string& method, float argument) {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const auto& b : target.Behaviours()) {
        const ComponentType* type = registry.TypeOf(*b);
        if (!type || type->name != component) continue;
        const MethodInfo* m = type->FindMethod(method);
        // The search ends at the first component of that name, even when it lacks the method, and
        // falls through to the log line.
        if (!m) break;
        m->call(*b, argument);
        // Returning straight after the call keeps the loop from going on over a component list the
        // call may have changed.
        return true;
    }
    Debug::Log("no method " + component + "." + method + " on " + target.Path());
    return false;
}

void GameEvent::Invoke() {
    // A call may change the bindings (a scene switch, a panel closing):
    // walk copies of the counts, by index.
    const std::size_t calls = calls_.size();
    // Bindings added during the run wait for the next Invoke, and the second test stops the loop
    // if the list shrank.
    for (std::size_t i = 0; i < calls && i < calls_.size(); ++i) {
        PersistentCall& c = calls_[i];
        if (SceneObject* t = c.target.Get()) InvokeMethod(*t, c.component, c.method, c.argument);
    }
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n && i < listeners_.size(); ++i) {
        // Runs a copy, so a listener that clears the list does not destroy the function being
        // executed.
        std::function<void()> fn = listeners_[i];
        fn();
    }
}

bool FieldCodec<GameEvent>::Parse(std::string_view s, GameEvent& v, FieldContext& ctx) {
    v.Calls().clear();
    for (std::string_view part : codec::SplitList(s)) {
        if (part.empty()) continue;
        std::size_t colon = part.rfind(':');
        // The dot is sought after the last colon, so dots in the path do no harm:
        // "Sound:Player.Play(0.5)" has its colon at 5 and dot at 12, giving "Player", "Play" and
        // 0.5.
        std::size_t dot = part.find('.', colon == std::string_view::npos ? 0 : colon);
        if (colon == std::string_view::npos || dot == std::string_view::npos) return false;
        GameEvent::PersistentCall call;
        call.path = std::string(codec::Trim(part.substr(0, colon)));
        call.component = std::string(part.substr(colon + 1, dot - colon - 1));
        std::string_view method = part.substr(dot + 1);
        if (std::size_t open = method.find('('); open != std::string_view::npos) {
            std::size_t close = method.find(')', open);
            // Empty parentheses are refused, since ParseFloat needs a number; without parentheses
            // the argument stays 0.
            if (close == std::string_view::npos || !codec::ParseFloat(method.substr(open + 1, close - open - 1), call.argument)) return false;
            method = method.substr(0, open);
        }
        call.method = std::string(method);
        v.Calls().push_back(call);
    }
    // The deferred step holds these addresses, so the event and the context must stay in place
    // until it runs.
    std::vector<GameEvent::PersistentCall>* calls = &v.Calls();
    FieldContext* c = &ctx;
    ctx.Defer([calls, c]() {
        for (auto& call : *calls) call.target = c->Lookup(call.path);
    });
    return true;
}

std::string FieldCodec<GameEvent>::Format(const GameEvent& v) {
    std::string out;
    for (const auto& c : v.Calls()) {
        if (!out.empty()) out += ";";
        out += c.path + ":" + c.component + "." + c.method;
    }
    return out;
}

}  // namespace engine
