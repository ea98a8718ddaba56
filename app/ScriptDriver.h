// Plays the game from a script, frame by frame on a fixed frame time: the
// headless runner reads scripts from files, tests call it line by line.
//   wait 2.5 | frames 10 | tap GameStart/Canvas/StartButton | tap-at 960 540
//   drag PATH DX DY SECONDS | stick X Y SECONDS | back | background on|off
//   date 2027-01-05
//   expect-log TEXT | expect PATH COMPONENT.FIELD VALUE | expect-scene NAME
//   expect-pref KEY VALUE | dump PATH | screenshot FILE.png
// Other layers add verbs of their own (ads, autopilot) with AddVerb.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace driver {

struct StepResult {
    bool ok = true;
    std::string message;  // why it failed, or what it printed
};

class ScriptDriver {
public:
    // `frameTime` is the fixed time step of every frame the driver runs.
    explicit ScriptDriver(float frameTime = 1.0f / 60.0f);

    using Verb = std::function<StepResult(ScriptDriver&, const std::vector<std::string>& args, std::string_view rest)>;
    void AddVerb(const std::string& name, Verb verb);

    // One script line; blank lines and lines starting with # do nothing.
    StepResult Execute(std::string_view line);
    // Every line in order; stops at the first failure and reports
    // "<source>:<line>: <text>: <why>".
    StepResult Run(const std::string& script, const std::string& source = "script");

    // What one verb may ask for: a day of game time, and points within a
    // million pixels of the screen.
    static constexpr float kLongestSeconds = 86400.0f;
    static constexpr int kMostFrames = 86400 * 60;
    static constexpr float kFarthestPixels = 1e6f;

    void RunFrames(int n);
    // Whole frames covering `seconds`; none for a time that is not positive.
    void RunSeconds(float seconds);
    // At most `frames` more frames from now on, whatever the verbs ask for
    // (a fuzzing run plays thousands of scripts a second).
    void LimitFrames(std::int64_t frames) { framesLeft_ = frames; }
    float FrameTime() const { return frameTime_; }

    // Where a screen object sits: the centre of its rectangle on the screen.
    static bool ScreenPointOf(const engine::SceneObject& object, float& x, float& y);
    // A readable dump of an object, its components, fields and children.
    static std::string Dump(const engine::SceneObject& object, int depth = 0);
    // The text of COMPONENT.FIELD on an object ("SceneObject.active" too).
    static bool ReadField(const engine::SceneObject& object, const std::string& componentDotField, std::string& out);

    // Called by "screenshot FILE"; unset when no GL context exists.
    std::function<bool(const std::string& file)> screenshot;
    // Called after every frame the driver runs (a window draws and swaps).
    std::function<void()> afterFrame;

private:
    float frameTime_;
    std::size_t logStart_;
    std::int64_t framesLeft_ = INT64_MAX;
    std::map<std::string, Verb> verbs_;
};

}  // namespace driver
