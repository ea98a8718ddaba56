// The preference store: string values under string keys, persisted in the
// data folder at every change.
#pragma once

#include <string>

namespace engine {

class PlayerPrefs {
public:
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Drops the in-memory copy so the next call reads the file again (a
    // restart of the game, or a change of data folder).
    static void Reload();
    // "<data folder>/prefs.xml"
    static std::string FilePath();
};

}  // namespace engine
