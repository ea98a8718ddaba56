// Keeps the save file readable: every write leaves a last good copy beside
// the save ("SaveData.xml.bak"), and at boot a save that is missing or
// cannot be read is mended from that copy or, failing that, from whatever
// of it still reads.
//
// A save "reads" when all of these hold, which is exactly what every screen
// needs to read it and to update any of its values by name:
//   - it is no larger than SaveDefaults::MaxBytes;
//   - it parses as XML and its document element is "SaveData", with no
//     element more than 8 levels below it;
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
        Readable,          // the save reads; it was not touched
        Missing,           // no save and no good copy; the boot loader's first-launch path applies
        RestoredLastGood,  // missing or damaged; the last good copy put in its place
        Salvaged,          // damaged, no good copy; every value that still reads kept, the rest default
        Unopened,          // the file is there but cannot be opened (permissions): not damage, left alone
        Failed,            // damaged and could not be mended (logged)
    };

    static bool Reads(std::string_view text, std::string_view reference = SaveDefaults::Content);

    static std::string LastGoodPath(const std::string& savePath);

    // Writes the save atomically, then the last good copy when the text reads.
    static bool WriteSave(const std::string& path, std::string_view text);

    // The boot loader's check before anything reads the save. A damaged file
    // is never deleted: it is kept as "<path>.damaged-<n>" (first free n
    // from 1), copied there before its replacement is renamed over it, so a
    // save exists at every instant of the repair. A salvaged save owns as
    // many ships as its states say. Logs one line whenever it changes
    // anything or fails. Also clears the temporaries that writes killed
    // half-way left beside the save.
    static Outcome EnsureReadable(const std::string& path, std::string_view defaultContent = SaveDefaults::Content);
};
