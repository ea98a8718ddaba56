// Shared pictures saved as PNG files in the data folder.
#include "engine/platform/sdl/DesktopDeviceServices.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/image/FrameGrab.h"
#include "engine/platform/image/PngFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"

namespace engine {

void DesktopDeviceServices::SharePicture(const std::string& name, std::function<void(const std::string& note)> done) {
    FrameGrab::Request([name, done = std::move(done)](const ImageRgba& picture) {
        // Two pictures within a second get a number, never the same file.
        const std::string file = FrameGrab::FileName(name);
        std::string chosen = file;
        for (int n = 2; FileSystem::Exists(DataFolder::Path() + "/" + chosen) && n < 100; ++n) {
            chosen = file.substr(0, file.size() - 4) + "-" + std::to_string(n) + ".png";
        }
        const std::string path = DataFolder::Path() + "/" + chosen;
        const bool saved = picture.width > 0 && PngFile::Write(path, picture);
        Debug::Log(saved ? "share: the picture is saved as " + path : "share: the picture could not be saved as " + path);
        if (done) done(saved ? "Picture saved: " + chosen : "The picture could not be saved.");
    });
}

}  // namespace engine
