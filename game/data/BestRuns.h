// The player's own best runs: the ten highest scores, each with the ship
// sailed, the waves reached and the date, kept in "BestRuns.xml" in the data
// folder beside the save. The file is written whole through a temporary, as
// the save is. A damaged file reads as no runs, with a log line, and the next
// run recorded replaces it; the save itself is never touched.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct BestRun {
    int score = 0;
    std::string ship;
    int waves = 0;
    int year = 0, month = 0, day = 0;

    // "2027-01-05".
    std::string DateText() const;
};

class BestRuns {
public:
    static constexpr std::string_view FileName = "BestRuns.xml";
    static constexpr std::size_t Kept = 10;
    // Ten runs take well under a kilobyte; a larger file is not ours.
    static constexpr std::size_t MaxBytes = 16 * 1024;
    // Longer ship names are cut to this many bytes, at a character's start.
    static constexpr std::size_t MaxShipName = 40;
    static constexpr int MaxWaves = 100000;

    static std::string FilePath();

    // The runs in the file, best first, at most Kept. A missing file is no
    // runs yet; a damaged one is no runs and a log line; a run with a bad
    // value is left out with a log line naming it.
    static std::vector<BestRun> Read(const std::string& path);

    // Adds `run` to the runs in the file when it is among the best Kept (an
    // earlier run keeps its place before a later one of the same score). True
    // when it was saved; false, with a log line, when it did not make the
    // list or the write failed (the file is then as it was).
    static bool Record(const std::string& path, const BestRun& run);

    // The file's text for `runs`, in their order.
    static std::string ToXml(const std::vector<BestRun>& runs);
};
