// The persistent data folder: where the save file, the preference store and
// the log live. A setting; the per-user data folder by default.
#pragma once

#include <string>

namespace engine {

class DataFolder {
public:
    // The folder, created on first use. Never ends with a slash.
    static const std::string& Path();
    // Overrides the folder (the --data-dir option, tests).
    static void Set(const std::string& path);
    // $XDG_DATA_HOME/broadside, or ~/.local/share/broadside.
    static std::string DefaultPath();
};

}  // namespace engine
