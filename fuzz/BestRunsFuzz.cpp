// The best runs as the harbour finds them: read, a run recorded as a battle
// ends, and read again. Whatever the file held, what the game wrote reads
// back ranked, at most ten, with the run that made the list in it.
#include "engine/storage/FileSystem.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/BestRuns.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::EmptyDataDir();
    const std::string path = BestRuns::FilePath();
    engine::FileSystem::WriteTextAtomic(path, fuzzing::Text(data, size));
    const std::vector<BestRun> before = BestRuns::Read(path);
    const BestRun run{before.empty() ? 1 : before.front().score, "Fuzz <&\"> ship", 3, 2027, 1, 5};
    const bool recorded = BestRuns::Record(path, run);
    const std::vector<BestRun> after = BestRuns::Read(path);
    if (after.size() > BestRuns::Kept) __builtin_trap();
    for (std::size_t i = 1; i < after.size(); ++i) {
        if (after[i - 1].score < after[i].score) __builtin_trap();
    }
    bool found = false;
    for (const BestRun& r : after) found = found || (r.ship == run.ship && r.score == run.score);
    if (recorded && !found) __builtin_trap();
    return 0;
}
