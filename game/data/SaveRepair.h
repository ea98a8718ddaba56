// Keeps the save file readable: every write leaves a last good copy beside
// the save ("SaveData.xml.bak"), and at boot a save that cannot be read is
// mended from that copy or, failing that, started afresh.
//
// A save "reads" when all of these hold, which is exactly what every screen
// needs to read it and to update any of its values by name:
//   - it parses as XML and its document element is "SaveData";
//   - "SaveData" has at least as many child elements as the default content
//     (38), and the first 38 carry the default's names in the default's order;
//   - the text of every child element is an integer (optional sign, blanks
//     around it allowed), as the reader takes it.
// Later extra elements are tolerated; the reader takes them as ship states.
#pragma once

#include <string>
#include <string_view>

#include "game/data/SaveDefaults.h"

class SaveRepair {
public:
    enum class Outcome {
        Readable,             // the save reads; it was not touched
        Missing,              // no save; the boot loader's first-launch path applies
        RestoredLastGood,     // damaged; moved aside, the last good copy put in its place
        ReplacedWithDefault,  // damaged, no good copy; moved aside, default content written
        Failed,               // damaged and could not be mended (logged)
    };

    static bool Reads(std::string_view text, std::string_view reference = SaveDefaults::Content);

    static std::string LastGoodPath(const std::string& savePath);

    // Writes the save atomically, then the last good copy when the text reads.
    static bool WriteSave(const std::string& path, std::string_view text);

    // The boot loader's check before anything reads the save. A damaged file
    // is never deleted: it is renamed "<path>.damaged-<n>" (first free n from
    // 1). Logs one line whenever it changes anything or fails.
    static Outcome EnsureReadable(const std::string& path, std::string_view defaultContent = SaveDefaults::Content);
};
