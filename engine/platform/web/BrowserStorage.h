// The data folder in the browser's persistent storage (IndexedDB). Files
// live in memory while the game runs; once loaded, every change is copied
// to IndexedDB after the frame that made it, in one transaction (all of it
// or none), and again when the page is hidden or closed. A copy that fails
// is logged, shown to the player and tried again.
#pragma once

#include <string>

namespace engine {

class BrowserStorage {
public:
    // Mounts the storage at `folder` and starts loading what it holds.
    static void Mount(const std::string& folder);
    // True once the load finished (well or not): the data folder can be read.
    static bool Loaded();
    // Copies pending changes to IndexedDB unless a copy is running (it then
    // follows). Logs and shows a note for a copy or load that failed.
    static void Flush();
    // Counts a change to copy; FileSystem calls it after each write.
    static void MarkChanged();
    // Copies that failed since the start.
    static int Failures();
};

}  // namespace engine
