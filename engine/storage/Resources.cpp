// Finds the content folder and reads resources from it.
#include "engine/storage/Resources.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

#ifndef BROADSIDE_SOURCE_CONTENT
// Turns a resource path into a file under one content root and reads its text. The root lives in a
// function-local static shared by the whole process: it is searched for on first use, then kept
// until SetContentRoot replaces it. LoadText goes through Locate, which asks ContentRoot, so the
// root can be set before any load without a separate start-up step.
#define BROADSIDE_SOURCE_CONTENT "content"
#endif

namespace engine {
namespace {

std::string& Root() {
    static std::string root;
    return root;
}

// The added "/." resolves only for a directory, so a plain file of that name does not pass.
bool IsDirectory(const std::string& path) { return ::access((path + "/.").c_str(), F_OK) == 0; }

std::string FindRoot() {
    if (const char* env = std::getenv("BROADSIDE_CONTENT"); env && *env) return env;
    char exe[PATH_MAX];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        std::string dir(exe, static_cast<std::size_t>(n));
        dir = dir.substr(0, dir.find_last_of('/'));
        for (const char* rel : {"/content", "/../content"}) {
            if (IsDirectory(dir + rel)) return dir + rel;
        }
    }
    return BROADSIDE_SOURCE_CONTENT;
}

}  // namespace

const std::string& Resources::ContentRoot() {
    if (Root().empty()) Root() = FindRoot();
    return Root();
}

// An empty path counts as not yet searched, so it makes the next ContentRoot call run the search
// again.
void Resources::SetContentRoot(const std::string& path) { Root() = path; }

std::string Resources::Locate(const std::string& path, const std::string& extension) {
    // Any ".." is refused, even inside a name such as "a..b".
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') return {};
    std::string base = ContentRoot() + "/" + path;
    if (FileSystem::Exists(base + extension)) return base + extension;
    if (FileSystem::Exists(base)) return base;
    return {};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    std::string file = Locate(path);
    if (file.empty()) {
        Debug::Log("resource not found: " + path);
        return std::nullopt;
    }
    std::optional<std::string> text = FileSystem::ReadText(file);
    if (!text) Debug::Log("resource unreadable: " + path);
    return text;
}

}  // namespace engine
