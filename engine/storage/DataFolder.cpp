// Resolves and creates the persistent data folder.
#include "engine/storage/DataFolder.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

namespace engine {
namespace {

// Holds the data folder in one static string that stays empty until Path or Set fills it. Path's
// first call goes through Set, which trims, stores and creates the folder. A failed creation is
// only logged, and the path stays set.
std::string& Current() {
    static std::string path;
    return path;
}

// The size check keeps a lone "/", while "/data//" becomes "/data".
std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string DataFolder::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Trimmed(xdg) + "/broadside";
    if (const char* home = std::getenv("HOME"); home && *home) return Trimmed(home) + "/.local/share/broadside";
    return "broadside-data";
}

const std::string& DataFolder::Path() {
    std::string& path = Current();
    if (path.empty()) Set(DefaultPath());
    return path;
}

void DataFolder::Set(const std::string& path) {
    Current() = Trimmed(path);
    if (!FileSystem::CreateDirectories(Current())) Debug::Log("cannot create data folder " + Current());
}

}  // namespace engine
