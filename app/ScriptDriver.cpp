// The script driver's verbs.
#include "app/ScriptDriver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/AppLifecycle.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace driver {
namespace {

using engine::codec::ParseFloat;
using engine::codec::ParseInt;

// Plays a script against the engine: Run cuts the text into lines, Execute splits a line into
// words and looks the first one up in the verb table, and the handler found there acts on the
// engine or checks its state. The constructor fills that table with the built-in verbs. These move
// game time only through RunFrames, which draws on one frame budget for the whole driver. A
// handler gets the split words and also the raw rest of the line, so that an expected text may
// contain spaces.
std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Blanks at the end of the line lead here; without the break they would add an empty word,
        // and Execute relies on words having a first character.
        if (i >= line.size()) break;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        words.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// The text after the first `n` words.
std::string_view RestAfter(std::string_view line, int n) {
    std::size_t i = 0;
    for (int w = 0; w < n; ++w) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // `i` is at most the size here, so a line with too few words gives an empty view. Blanks
    // inside and after the text are kept: one word skipped in "expect-log a  b" leaves "a  b" with
    // both spaces.
    return line.substr(i);
}

StepResult Fail(std::string why) { return {false, std::move(why)}; }

// Script numbers: finite, and within what a verb may ask for.
bool ReadSeconds(const std::string& text, float& out) {
    return ParseFloat(text, out) && out >= 0 && out <= ScriptDriver::kLongestSeconds;
}

// Either sign is allowed, since a drag can go in both directions along an axis.
bool ReadPixels(const std::string& text, float& out) {
    return ParseFloat(text, out) && std::abs(out) <= ScriptDriver::kFarthestPixels;
}

// A stick deflection, -1 to 1 on each axis.
bool ReadAxis(const std::string& text, float& out) { return ParseFloat(text, out) && std::abs(out) <= 1.0f; }

// Null when no scene is active as well as when the path finds nothing, so callers need one check
// only.
engine::SceneObject* FindObject(const std::string& path) {
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    return scene ? scene->Find(path) : nullptr;
}

void Pointer(engine::PointerAction action, float x, float y) {
    engine::EventSystem::Feed({0, action, {x, y}});
}

}  // namespace

// The log position is noted before any verb runs, so expect-log ignores lines from before this
// driver existed. The handlers capture nothing and work on the driver passed to them; being
// written inside the constructor, they can reach its private members.
ScriptDriver::ScriptDriver(float frameTime) : frameTime_(frameTime), logStart_(engine::Debug::HistorySize()) {
    AddVerb("wait", [](ScriptDriver& d, const std::vector<std::string>& a, std::string_view) {
        float s = 0;
        if (a.size() != 1 || !ReadSeconds(a[0], s)) return Fail("usage: wait SECONDS (0 to 86400)");
        d.RunSeconds(s);
        return StepResult{};
    });
    AddVerb("frames", [](ScriptDriver& d, const std::vector<std::string>& a, std::string_view) {
        int n = 0;
        // 5184000 is kMostFrames, 86400 * 60: a day of frames at 60 a second. The message repeats
        // the number, so change both together.
        if (a.size() != 1 || !ParseInt(a[0], n) || n < 0 || n > kMostFrames) return Fail("usage: frames N (0 to 5184000)");
        d.RunFrames(n);
        return StepResult{};
    });
    AddVerb("tap", [](ScriptDriver& d, const std::vector<std::string>& a, std::string_view) {
        if (a.size() != 1) return Fail("usage: tap PATH");
        engine::SceneObject* o = FindObject(a[0]);
        if (!o) return Fail("no active object " + a[0]);
        float x, y;
        if (!ScreenPointOf(*o, x, y)) return Fail(a[0] + " is not on the screen");
        // A frame runs while the pointer is down and another after it is up, so the game gets to
        // see the press, and the next script line finds the game one frame past the release.
        Pointer(engine::PointerAction::Down, x, y);
        d.RunFrames(1);
        // Releases at the point measured before the press. `o` is not used again, because the
        // frame in between may have moved or destroyed the object.
        Pointer(engine::PointerAction::Up, x, y);
        d.RunFrames(1);
        return StepResult{};
    });
    AddVerb("tap-at", [](ScriptDriver& d, const std::vector<std::string>& a, std::string_view) {
        float x, y;
        if (a.size() != 2 || !ReadPixels(a[0], x) || !ReadPixels(a[1], y)) return Fail("usage: tap-at X Y");
        Pointer(engine::PointerAction::Down, x, y);
        d.RunFrames(1);
        Pointer(engine::PointerAction::Up, x, y);
        d.RunFrames(1);
        return StepResult{};
    });
    AddVerb("drag", [](ScriptDriver& d, const std::vector<std::string>& a, std::string_view) {
        float dx, dy, s;
        if (a.size() != 4 || !ReadPixels(a[1], dx) || !ReadPixels(a[2], dy) || !ReadSeconds(a[3], s))
            return Fail("usage: drag PATH DX DY SECONDS (0 to 86400)");
        engine::SceneObject* o = FindObject(a[0]);
        if (!o) return Fail("no active object " + a[0]);
        float x, y;
        if (!ScreenPointOf(*o, x, y)) return Fail(a[0] + " is not on the screen");
        // At 60 frames a second 0.5 seconds make 30 moves. A drag of 0 seconds still makes one,
        // which also keeps the division below from dividing by zero.
        int frames = std::max(1, static_cast<int>(std::lround(s / d.FrameTime())));
        Pointer(engine::PointerAction::Down, x, y);
        d.RunFrames(1);
        for (int i = 1; i <= frames; ++i) {
            // Counting from 1 makes the last step exactly 1, so the pointer reaches the release
            // point before it goes up: 4 frames give 0.25, 0.5, 0.75 and 1.
            float t = static_cast<float>(i) / static_cast<float>(frames);
            Pointer(engine::PointerAction::Move, x + dx * t, y + dy * t);
            d.RunFrames(1);
        }
        Pointer(engine::PointerAction::Up, x + dx, y + dy);
        d.RunFrames(1);
        return StepResult{};
    });
    AddVerb("stick", [](ScriptDriver& d, const std::vector<std::string>& a, std::string_view) {
        float x, y, s;
        if (a.size() != 3 || !ReadAxis(a[0], x) || !ReadAxis(a[1], y) || !ReadSeconds(a[2], s))
            return Fail("usage: stick X Y SECONDS (X and Y -1 to 1, SECONDS 0 to 86400)");
        engine::Input::SetMoveAxes(x, y);
        d.RunSeconds(s);
        // Centres the stick again so that the steering does not carry over into later lines. With
        // 0 seconds no frame runs in between, and the game never sees the deflection.
        engine::Input::SetMoveAxes(0, 0);
        return StepResult{};
    });
    AddVerb("back", [](ScriptDriver& d, const std::vector<std::string>& a, std::string_view) {
        if (!a.empty()) return Fail("usage: back");
        engine::Input::PressBack();
        d.RunFrames(1);
        return StepResult{};
    });
    // What a lost focus, a minimised window or a hidden page tells the game.
    AddVerb("background", [](ScriptDriver& d, const std::vector<std::string>& a, std::string_view) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return Fail("usage: background on|off");
        engine::AppLifecycle::SetInBackground(a[0] == "on");
        d.RunFrames(1);
        return StepResult{};
    });
    AddVerb("date", [](ScriptDriver&, const std::vector<std::string>& a, std::string_view) {
        int y, m, dd;
        if (a.size() != 1 || !engine::DeviceClock::ParseDate(a[0].c_str(), y, m, dd)) return Fail("usage: date YYYY-MM-DD");
        engine::DeviceClock::OverrideDate(y, m, dd);
        return StepResult{};
    });
    AddVerb("expect-log", [](ScriptDriver& d, const std::vector<std::string>&, std::string_view rest) {
        if (rest.empty()) return Fail("usage: expect-log TEXT");
        // `rest` is the raw remainder of the line, so blanks within the text and at its end are
        // part of what is searched for.
        if (engine::Debug::Count(rest, d.logStart_) == 0) return Fail("no log line contains '" + std::string(rest) + "'");
        return StepResult{};
    });
    AddVerb("expect-scene", [](ScriptDriver&, const std::vector<std::string>& a, std::string_view) {
        if (a.size() != 1) return Fail("usage: expect-scene NAME");
        std::string now = engine::SceneManager::ActiveSceneName();
        if (now != a[0]) return Fail("the scene is '" + now + "'");
        return StepResult{};
    });
    AddVerb("expect-pref", [](ScriptDriver&, const std::vector<std::string>& a, std::string_view rest) {
        if (a.empty()) return Fail("usage: expect-pref KEY VALUE");
        // Everything after the key is the value, spaces included. With no value given, the key has
        // to hold an empty text.
        std::string want(RestAfter(rest, 1));
        if (!engine::PlayerPrefs::HasKey(a[0])) return want == "<none>" ? StepResult{} : Fail(a[0] + " is not set");
        std::string got = engine::PlayerPrefs::GetString(a[0]);
        if (got != want) return Fail(a[0] + " is '" + got + "'");
        return StepResult{};
    });
    AddVerb("expect", [](ScriptDriver&, const std::vector<std::string>& a, std::string_view rest) {
        if (a.size() < 2) return Fail("usage: expect PATH COMPONENT.FIELD VALUE");
        engine::Scene* scene = engine::SceneManager::ActiveScene();
        engine::SceneObject* o = scene ? scene->Find(a[0], true) : nullptr;
        if (!o) return Fail("no object " + a[0]);
        std::string got;
        if (!ReadField(*o, a[1], got)) return Fail("no field " + a[1] + " on " + a[0]);
        // The comparison is between texts, not numbers, so a script has to write a value just as
        // the field prints it: "1" does not match "1.0". Skipping two words, the path and the
        // field, leaves a value such as "Game over" whole.
        std::string want(RestAfter(rest, 2));
        if (got != want) return Fail(a[1] + " is '" + got + "'");
        return StepResult{};
    });
    AddVerb("dump", [](ScriptDriver&, const std::vector<std::string>& a, std::string_view) {
        if (a.size() != 1) return Fail("usage: dump PATH");
        engine::Scene* scene = engine::SceneManager::ActiveScene();
        engine::SceneObject* o = scene ? scene->Find(a[0], true) : nullptr;
        if (!o) return Fail("no object " + a[0]);
        std::string text = Dump(*o);
        std::fputs(text.c_str(), stdout);
        // The text goes to stdout for someone watching a run and into the message for a caller of
        // Execute; Run drops the messages of lines that succeed.
        return StepResult{true, text};
    });
    AddVerb("screenshot", [](ScriptDriver& d, const std::vector<std::string>& a, std::string_view) {
        if (a.size() != 1) return Fail("usage: screenshot FILE.png");
        // Without a drawing function the verb logs and succeeds, so the same script can run with
        // or without a screen.
        if (!d.screenshot) {
            engine::Debug::Log("screenshot skipped: no GL context (" + a[0] + ")");
            return StepResult{};
        }
        if (!d.screenshot(a[0])) return Fail("could not write " + a[0]);
        return StepResult{};
    });
}

// A name that is already taken gets the new handler, so a later layer can replace a built-in verb.
void ScriptDriver::AddVerb(const std::string& name, Verb verb) { verbs_[name] = std::move(verb); }

void ScriptDriver::RunFrames(int n) {
    // The budget is shared by all calls: after LimitFrames(100), a first request for 60 frames
    // gets 60 and a second gets 40. Once it is used up, calls return at once without an error, so
    // verbs that only wait still succeed.
    for (int i = 0; i < n && framesLeft_ > 0; ++i, --framesLeft_) {
        engine::Engine::Frame(frameTime_);
        if (afterFrame) afterFrame();
    }
}

void ScriptDriver::RunSeconds(float seconds) {
    // Rounds up to whole frames: 0.01 seconds is 0.6 of a frame at 60 a second and runs one. The
    // small amount taken off first absorbs float error, so 2.5 seconds stay at 150 frames even if
    // the division lands just above 150.
    const double frames = std::ceil(static_cast<double>(seconds / frameTime_ - 1e-4f));
    // Written as a negation so that NaN, which compares false with everything, also runs nothing.
    if (!(frames > 0)) return;
    // The limit has to come before the cast, because converting a double too large for an int is
    // undefined.
    RunFrames(frames < static_cast<double>(INT_MAX) ? static_cast<int>(frames) : INT_MAX);
}

StepResult ScriptDriver::Execute(std::string_view line) {
    std::vector<std::string> words = Split(line);
    // A # counts only at the start of the first word. After a verb it is an ordinary argument, so
    // "wait 1 # pause" fails on the number of words.
    if (words.empty() || words[0][0] == '#') return {};
    auto it = verbs_.find(words[0]);
    if (it == verbs_.end()) return Fail("unknown verb '" + words[0] + "'");
    std::vector<std::string> args(words.begin() + 1, words.end());
    // The last argument is a view into `line`, so a verb that keeps the text beyond the call has
    // to copy it.
    return it->second(*this, args, RestAfter(line, 1));
}

StepResult ScriptDriver::Run(const std::string& script, const std::string& source) {
    int lineNo = 0;
    std::size_t start = 0;
    // With <= the empty piece after a final newline is still visited as a line of its own, which
    // Execute accepts as blank.
    while (start <= script.size()) {
        std::size_t end = script.find('\n', start);
        std::string_view line(script.data() + start, (end == std::string::npos ? script.size() : end) - start);
        ++lineNo;
        // Files with Windows line ends leave a carriage return here. Split breaks only at spaces
        // and tabs, so it would stick to the last word and spoil numbers and comparisons.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        StepResult r = Execute(line);
        // A third line "wait x" in a source named "script" reports "script:3: wait x: usage: wait
        // SECONDS (0 to 86400)".
        if (!r.ok) return Fail(source + ":" + std::to_string(lineNo) + ": " + std::string(line) + ": " + r.message);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

// Fails for an object without a RectTransform and for a rectangle with no area. In the second case
// `x` and `y` have already been written, so only the return value tells whether they can be used.
bool ScriptDriver::ScreenPointOf(const engine::SceneObject& object, float& x, float& y) {
    auto* rt = object.GetComponent<engine::RectTransform>();
    if (!rt) return false;
    engine::PixelRect r = rt->ScreenRect();
    engine::Vec2 c = r.Center();
    x = c.x;
    y = c.y;
    return r.width > 0 && r.height > 0;
}

bool ScriptDriver::ReadField(const engine::SceneObject& object, const std::string& componentDotField, std::string& out) {
    // Splits at the first dot; any later dot belongs to the field name.
    std::size_t dot = componentDotField.find('.');
    if (dot == std::string::npos) return false;
    std::string component = componentDotField.substr(0, dot);
    std::string field = componentDotField.substr(dot + 1);
    // The object itself is no component and has no entry among its behaviours, so its few readable
    // properties are listed by hand.
    if (component == "SceneObject") {
        if (field == "active") {
            // "active" asks about the object within its hierarchy, "activeSelf" about its own
            // switch alone, so the two can differ under an inactive parent.
            out = object.ActiveInHierarchy() ? "true" : "false";
        } else if (field == "activeSelf") {
            out = object.ActiveSelf() ? "true" : "false";
        } else if (field == "name") {
            out = object.Name();
        } else if (field == "tag") {
            out = object.Tag();
        } else if (field == "position") {
            out = engine::FieldCodec<engine::Vec3>::Format(object.GetTransform().Position());
        } else {
            return false;
        }
        return true;
    }
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    for (const auto& b : object.Behaviours()) {
        const engine::ComponentType* type = registry.TypeOf(*b);
        // The name has to be that of the component's own type; a base type's name does not match.
        // Components the registry does not know are passed over, and of several with the same name
        // the first one answers.
        if (!type || type->name != component) continue;
        const engine::FieldInfo* f = type->FindField(field);
        if (!f) return false;
        out = f->get(*b);
        return true;
    }
    return false;
}

std::string ScriptDriver::Dump(const engine::SceneObject& object, int depth) {
    std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
    // Each level is indented by two spaces. An inactive object "Hud" with the tag "Player" prints
    // as "Hud (inactive) [Player]"; the default tag is left out.
    std::string out = pad + object.Name() + (object.ActiveSelf() ? "" : " (inactive)") +
                      (object.Tag() != "Untagged" ? " [" + object.Tag() + "]" : "") + "\n";
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    for (const auto& b : object.Behaviours()) {
        const engine::ComponentType* type = registry.TypeOf(*b);
        out += pad + "  <" + (type ? type->name : std::string("?")) + ">";
        // Goes from the component's own type up through its bases, so inherited fields follow its
        // own. With an unregistered component `type` is null, the loop does not run and the line
        // is just "<?>".
        for (const engine::ComponentType* t = type; t; t = t->base) {
            for (const engine::FieldInfo& f : t->fields) out += " " + f.name + "=\"" + f.get(*b) + "\"";
        }
        out += "\n";
    }
    // Inactive children are not filtered out, so a dump also shows the parts of a scene that are
    // switched off.
    for (engine::Transform* child : object.GetTransform().Children()) out += Dump(child->Owner(), depth + 1);
    return out;
}

}  // namespace driver
