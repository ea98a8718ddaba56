// Whether the app is in the background (its window unfocused or minimised,
// its page hidden), as the app layer tells it. A behaviour listens to learn
// the player was called away, say to show its pause panel on their return.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class AppLifecycle {
public:
    using ListenerId = std::uint64_t;

    // App layer. Going to the background calls every listener at once (the
    // frame loop tells it between frames); telling it again while already
    // there calls nobody.
    static void SetInBackground(bool on);
    static bool InBackground() { return inBackground_; }
    // Times the app has gone to the background since the program started.
    static std::uint64_t BackgroundCount() { return count_; }

    // Listeners must be removed before what they call goes away.
    static ListenerId AddBackgroundListener(std::function<void()> fn);
    static void RemoveBackgroundListener(ListenerId id);

private:
    struct Listener {
        ListenerId id;
        std::function<void()> fn;
    };
    static inline bool inBackground_ = false;
    static inline std::uint64_t count_ = 0;
    static inline ListenerId nextId_ = 0;
    static inline std::vector<Listener> listeners_;
};

}  // namespace engine
