// killtest: plays the real program through bursts of progress changes and
// kills it (SIGKILL) at a random moment, many times over; after each kill it
// launches the game again and checks what a player would find: a save that
// reads, holding the progress from just before or just after the change the
// kill interrupted, as many ships owned as the ship states say, and nothing
// paid twice.
//
//   killtest --program build/bin/broadside [--runs 1000] [--seed 1] [--keep DIR]
//
// Two bursts take turns. In the harbour a script claims the day's sign-in,
// watches two videos, flips the music and sound switches, buys three ships
// and chooses one; every prefix of that script is played once to the end
// first, so the save after each change is known. In battle the autopilot
// fights battles back to back and restarts after each sinking, crediting
// each run's gold; its uninterrupted run lists every credit it makes.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "game/data/SaveDefaults.h"
#include "game/data/SaveRepair.h"
#include "game/data/ShopData.h"

namespace fs = std::filesystem;

namespace {

// --- what a run is -----------------------------------------------------------

struct Step {
    std::string lines;
    bool change;  // ends with a change of progress
};

// The harbour burst, from the boot screen on. Each change of progress is the
// last line of its step.
const std::vector<Step> kHarbour = {
    {"date 2027-01-01\nwait 6", false},
    {"tap SignInCanvas/SignInPanel/Panel/Buttons/OKButton", true},
    {"wait 1.1\nads wait\ntap Menu/Canvas/ADButtonEnter\ntap Menu/Canvas/ADTips/Panel/WatchButton\nads watch", true},
    {"wait 1.3\nads wait\ntap Menu/Canvas/ADButtonEnter\ntap Menu/Canvas/ADTips/Panel/WatchButton\nads watch", true},
    {"wait 1.3\ntap Menu/Canvas/ButtonGridUp/OptionButton\ntap Menu/Canvas/OptionPanel/Panel/Music/OnButton", true},
    {"tap Menu/Canvas/OptionPanel/Panel/Sound/OnButton", true},
    {"tap Menu/Canvas/OptionPanel/Panel/CloseButton\ntap Menu/Canvas/ShopButton\n"
     "drag ShopPanel/SlidePanel/Strip -440 0 0.5\nwait 1\ntap ShopPanel/Front/InfoCard/BuyButton",
     true},
    {"tap TipsGet/Front/Footer/OKButton\ndrag ShopPanel/SlidePanel/Strip -440 0 0.5\nwait 1\n"
     "tap ShopPanel/Front/InfoCard/BuyButton",
     true},
    {"tap TipsGet/Front/Footer/OKButton\ndrag ShopPanel/SlidePanel/Strip -440 0 0.5\nwait 1\n"
     "tap ShopPanel/Front/InfoCard/BuyButton",
     true},
    {"tap TipsGet/Front/Footer/OKButton\ntap ShopPanel/Front/InfoCard/ChooseButton\nframes 2", false},
};

// The next launch: the boot screen mends what needs mending, then the
// harbour opens on the same day.
constexpr const char* kRelaunch = "date 2027-01-01\nwait 6\n";

constexpr const char* kBattleSeconds = "400";
// What the autopilot's uninterrupted run logs after each credit.
constexpr std::string_view kCreditLine = "gold are saved, ";

enum class Burst { Harbour, Battle };

// The progress a save holds: every value a change of progress can touch.
struct Progress {
    std::vector<std::int32_t> values;  // gold first
    bool operator==(const Progress& o) const { return values == o.values; }
    std::int32_t Gold() const { return values.empty() ? 0 : values[0]; }
    bool SameBesidesGold(const Progress& o) const {
        return values.size() == o.values.size() && std::equal(values.begin() + 1, values.end(), o.values.begin() + 1);
    }
};

Progress ProgressOf(const ShopData& s, Burst burst) {
    Progress p;
    p.values = {s.goldCount, s.getShipNumber, s.musicOnOff, s.soundOnOff, s.signInNumber, s.signInTimeYear,
                s.signInTimeMonth, s.signInTimeDay, s.currentDayADWatchCounter, s.rewardADCounter};
    // The best score changes with battles without being paid; the harbour
    // leaves it alone.
    if (burst == Burst::Harbour) p.values.push_back(s.hightCount);
    p.values.insert(p.values.end(), s.shopItemState.begin(), s.shopItemState.end());
    return p;
}

int OwnedShips(const ShopData& s) {
    return static_cast<int>(std::count(s.shopItemState.begin(), s.shopItemState.end(), 1));
}

// The save in `folder`, when it reads.
std::optional<ShopData> SaveIn(const fs::path& folder) {
    const std::string path = (folder / SaveDefaults::FileName).string();
    std::optional<std::string> text = engine::FileSystem::ReadText(path);
    if (!text || !SaveRepair::Reads(*text)) return std::nullopt;
    ShopData save;
    if (!save.ReadSaveByXml(path)) return std::nullopt;
    return save;
}

// --- running the program -------------------------------------------------------

struct Program {
    std::string path;
};

// Starts the program on `folder`; its output goes to files there.
pid_t Launch(const Program& program, const fs::path& folder, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {program.path, "--headless", "--data-dir", folder.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string out = (folder.parent_path() / (folder.filename().string() + ".out")).string();
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    if (fd >= 0) {
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Waits for the program to end by itself; kills it after `limit`. True when
// it ended with status 0.
bool WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string OutputOf(const fs::path& folder) {
    return engine::FileSystem::ReadText((folder.parent_path() / (folder.filename().string() + ".out")).string())
        .value_or("");
}

std::vector<std::string> Arguments(Burst burst, const fs::path& script, std::uint64_t seed) {
    if (burst == Burst::Harbour) return {"--script", script.string()};
    return {"--scene", "GameLevel_00", "--autopilot", "--seed", std::to_string(seed), "--seconds", kBattleSeconds};
}

void Fresh(const fs::path& start, const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::copy(start, folder, fs::copy_options::recursive, ec);
}

bool WriteText(const fs::path& path, const std::string& text) {
    return engine::FileSystem::WriteTextAtomic(path.string(), text);
}

// --- the reference: every state an uninterrupted burst passes through ----------

struct Reference {
    std::vector<Progress> states;  // in order, the start first
    std::chrono::microseconds length{0};
};

std::string ScriptUpTo(std::size_t steps) {
    std::string script;
    for (std::size_t i = 0; i < steps && i < kHarbour.size(); ++i) script += kHarbour[i].lines + "\n";
    return script + "frames 2\n";
}

std::optional<Reference> HarbourReference(const Program& program, const fs::path& work, const fs::path& start) {
    Reference ref;
    std::optional<ShopData> first = SaveIn(start);
    if (!first) return std::nullopt;
    ref.states.push_back(ProgressOf(*first, Burst::Harbour));
    for (std::size_t steps = 1; steps <= kHarbour.size(); ++steps) {
        if (!kHarbour[steps - 1].change) continue;
        const fs::path folder = work / "reference";
        const fs::path script = work / "prefix.txt";
        Fresh(start, folder);
        WriteText(script, ScriptUpTo(steps));
        if (!WaitFor(Launch(program, folder, Arguments(Burst::Harbour, script, 1)), std::chrono::seconds(30))) {
            std::fprintf(stderr, "killtest: the harbour script stops at step %zu:\n%s", steps, OutputOf(folder).c_str());
            return std::nullopt;
        }
        std::optional<ShopData> save = SaveIn(folder);
        if (!save) return std::nullopt;
        ref.states.push_back(ProgressOf(*save, Burst::Harbour));
    }
    // How long the whole burst takes: the middle of three runs.
    const fs::path script = work / "harbour.txt";
    WriteText(script, ScriptUpTo(kHarbour.size()));
    std::vector<std::chrono::microseconds> lengths;
    for (int i = 0; i < 3; ++i) {
        const fs::path folder = work / "reference";
        Fresh(start, folder);
        const auto begin = std::chrono::steady_clock::now();
        if (!WaitFor(Launch(program, folder, Arguments(Burst::Harbour, script, 1)), std::chrono::seconds(30))) {
            return std::nullopt;
        }
        lengths.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin));
    }
    std::sort(lengths.begin(), lengths.end());
    ref.length = lengths[1];
    return ref;
}

std::optional<Reference> BattleReference(const Program& program, const fs::path& work, const fs::path& start,
                                         std::uint64_t seed) {
    Reference ref;
    std::optional<ShopData> first = SaveIn(start);
    if (!first) return std::nullopt;
    const Progress begin = ProgressOf(*first, Burst::Battle);
    ref.states.push_back(begin);
    const fs::path folder = work / "reference";
    Fresh(start, folder);
    const auto started = std::chrono::steady_clock::now();
    if (!WaitFor(Launch(program, folder, Arguments(Burst::Battle, {}, seed)), std::chrono::seconds(60))) {
        std::fprintf(stderr, "killtest: the battle run failed:\n%s", OutputOf(folder).c_str());
        return std::nullopt;
    }
    ref.length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    const std::string log = OutputOf(folder);
    for (std::size_t at = log.find(kCreditLine); at != std::string::npos; at = log.find(kCreditLine, at + 1)) {
        const char* digits = log.data() + at + kCreditLine.size();
        std::int32_t gold = 0;
        if (std::from_chars(digits, log.data() + log.size(), gold).ec != std::errc()) continue;
        Progress next = begin;
        next.values[0] = gold;
        ref.states.push_back(next);
    }
    std::optional<ShopData> last = SaveIn(folder);
    if (!last || !(ProgressOf(*last, Burst::Battle) == ref.states.back())) {
        std::fprintf(stderr, "killtest: the battle run's save does not match its credits\n");
        return std::nullopt;
    }
    return ref;
}

// --- one killed run --------------------------------------------------------------

struct Tally {
    int runs = 0;
    int harbour = 0;
    int battle = 0;
    int endedFirst = 0;
    int killsInWrite = 0;
    int corrupt = 0;
    int lost = 0;
    int doubled = 0;
    int countMismatch = 0;
};

bool LeftTemporaries(const fs::path& folder) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().find(".tmp") != std::string::npos) return true;
    }
    return false;
}

enum class Verdict { Kept, Lost, Doubled };

Verdict Judge(const Progress& p, const Reference& ref) {
    for (const Progress& s : ref.states) {
        if (p == s) return Verdict::Kept;
    }
    // The ships, sign-ins and switches of some state but more gold than it:
    // a change paid twice. Anything else is progress gone (a change half
    // kept is some of it gone).
    for (const Progress& s : ref.states) {
        if (p.SameBesidesGold(s) && p.Gold() > s.Gold()) return Verdict::Doubled;
    }
    return Verdict::Lost;
}

void KillOnce(const Program& program, const fs::path& work, const fs::path& start, Burst burst, const Reference& ref,
              std::uint64_t seed, std::mt19937_64& random, Tally& tally, bool verbose) {
    const fs::path folder = work / "run";
    const fs::path script = work / "harbour.txt";
    Fresh(start, folder);
    // Anywhere from the launch to shortly before the burst's usual end.
    std::uniform_int_distribution<long long> moment(0, ref.length.count() * 9 / 10);
    const std::chrono::microseconds after(moment(random));
    const pid_t pid = Launch(program, folder, Arguments(burst, script, seed));
    std::this_thread::sleep_for(after);
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
        ++tally.endedFirst;
    } else {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ++tally.runs;
    ++(burst == Burst::Harbour ? tally.harbour : tally.battle);
    if (LeftTemporaries(folder)) ++tally.killsInWrite;

    const char* what = burst == Burst::Harbour ? "harbour" : "battle";
    std::optional<ShopData> killed = SaveIn(folder);
    if (!WaitFor(Launch(program, folder, {"--script", (work / "relaunch.txt").string()}), std::chrono::seconds(30))) {
        ++tally.corrupt;
        std::printf("run %d (%s, killed after %lld us): the next launch failed\n", tally.runs, what,
                    static_cast<long long>(after.count()));
        return;
    }
    std::optional<ShopData> relaunched = SaveIn(folder);
    if (!killed || !relaunched) {
        ++tally.corrupt;
        std::printf("run %d (%s, killed after %lld us): the save %s\n", tally.runs, what,
                    static_cast<long long>(after.count()), killed ? "does not read after the next launch" : "does not read");
        return;
    }
    const Progress before = ProgressOf(*killed, burst);
    const Progress now = ProgressOf(*relaunched, burst);
    if (OwnedShips(*relaunched) != relaunched->getShipNumber) ++tally.countMismatch;
    Verdict verdict = Judge(now, ref);
    // The launch after the kill must find what the kill left, not less.
    if (verdict == Verdict::Kept && !(now == before)) verdict = now.Gold() > before.Gold() ? Verdict::Doubled : Verdict::Lost;
    if (verdict == Verdict::Lost) ++tally.lost;
    if (verdict == Verdict::Doubled) ++tally.doubled;
    if (verdict != Verdict::Kept || verbose) {
        std::printf("run %d (%s, killed after %lld us): %s, gold %d, ships %d\n", tally.runs, what,
                    static_cast<long long>(after.count()),
                    verdict == Verdict::Kept ? "kept" : verdict == Verdict::Lost ? "LOST" : "DOUBLED", now.Gold(),
                    relaunched->getShipNumber);
    }
}

// --- setting up --------------------------------------------------------------------

// A player with gold to spend, no sign-in yet and the default ships.
std::string StartSave() {
    std::string save(SaveDefaults::Content);
    save.replace(save.find("<GoldCount>0<"), 13, "<GoldCount>5000<");
    return save;
}

bool ParseCount(const char* text, std::uint64_t& out) {
    const std::string_view s(text);
    return std::from_chars(s.data(), s.data() + s.size(), out).ec == std::errc() && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
    // --- options -------------------------------------------------------------------
    Program program;
    std::uint64_t runs = 1000;
    std::uint64_t seed = 1;
    std::string keep;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--program" && hasValue) {
            program.path = argv[++i];
        } else if (a == "--runs" && hasValue && ParseCount(argv[i + 1], runs)) {
            ++i;
        } else if (a == "--seed" && hasValue && ParseCount(argv[i + 1], seed)) {
            ++i;
        } else if (a == "--keep" && hasValue) {
            keep = argv[++i];
        } else if (a == "--verbose") {
            verbose = true;
        } else {
            std::fprintf(stderr, "usage: killtest --program PATH [--runs N] [--seed S] [--keep DIR] [--verbose]\n");
            return 2;
        }
    }
    if (program.path.empty() || !fs::exists(program.path)) {
        std::fprintf(stderr, "killtest: no program at '%s'\n", program.path.c_str());
        return 2;
    }
    engine::Debug::SetEchoToStderr(false);

    // --- the start and the references -------------------------------------------
    std::error_code ec;
    fs::path work = keep.empty() ? fs::temp_directory_path() / ("broadside-killtest-" + std::to_string(::getpid()))
                                 : fs::path(keep);
    fs::remove_all(work, ec);
    fs::create_directories(work / "start", ec);
    const fs::path start = work / "start";
    if (!SaveRepair::WriteSave((start / SaveDefaults::FileName).string(), StartSave()) ||
        !WriteText(work / "relaunch.txt", kRelaunch) || !WriteText(work / "harbour.txt", ScriptUpTo(kHarbour.size()))) {
        std::fprintf(stderr, "killtest: cannot write to %s\n", work.c_str());
        return 2;
    }
    std::optional<Reference> harbour = HarbourReference(program, work, start);
    std::optional<Reference> battle = BattleReference(program, work, start, seed);
    if (!harbour || !battle) {
        std::fprintf(stderr, "killtest: could not play the bursts through once\n");
        return 2;
    }
    std::printf("killtest: harbour burst %zu states in %.0f ms, battle burst %zu credits in %.0f ms\n",
                harbour->states.size(), harbour->length.count() / 1000.0, battle->states.size() - 1,
                battle->length.count() / 1000.0);

    // --- the kills -------------------------------------------------------------------
    std::mt19937_64 random(seed);
    Tally tally;
    for (std::uint64_t i = 0; i < runs; ++i) {
        const Burst burst = i % 2 == 0 ? Burst::Harbour : Burst::Battle;
        KillOnce(program, work, start, burst, burst == Burst::Harbour ? *harbour : *battle, seed, random, tally,
                 verbose);
    }

    // --- report ----------------------------------------------------------------------
    std::printf(
        "killtest: %d runs (%d harbour, %d battle; %d ended before their kill), %d kills inside a write, "
        "%d corrupt files, %d lost changes, %d doubled changes, %d owned-ship counts off\n",
        tally.runs, tally.harbour, tally.battle, tally.endedFirst, tally.killsInWrite, tally.corrupt, tally.lost,
        tally.doubled, tally.countMismatch);
    if (keep.empty()) fs::remove_all(work, ec);
    return tally.corrupt + tally.lost + tally.doubled + tally.countMismatch == 0 ? 0 : 1;
}
