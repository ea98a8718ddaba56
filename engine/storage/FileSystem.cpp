// POSIX implementation of whole-file reads and atomic replacement.
#include "engine/storage/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Reads, replaces and cleans up whole files through stdio and POSIX calls. WriteTextAtomic and
// CopyAtomic differ in the fill callback they hand to ReplaceWith, which takes a temporary through
// writing, flushing and renaming. Successful replacements, removals and renames pass through
// Changed, which calls the one global listener; creating directories does not.
std::string Folder(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// write may take fewer bytes than asked, so the loop moves on by what was taken. A signal that
// interrupts it before any byte is written just means another try.
bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void (*changeListener)() = nullptr;

// Hands the result straight back, so callers can wrap their return value; a failed operation never
// reaches the listener.
bool Changed(bool done) {
    if (done && changeListener) changeListener();
    return done;
}

std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }

// Opens a temporary of `path` that no other write uses: the process id
// tells programs apart, the counter writes within one program.
int OpenTemporary(const std::string& path, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = TemporaryPrefix(path) + std::to_string(static_cast<long>(::getpid())) + "-" +
               std::to_string(counter.fetch_add(1) + 1);
        // O_EXCL makes the open fail on an existing name instead of reusing that file. Only that
        // failure is worth another round, which takes the next counter value; any other error
        // returns at once with errno set for the caller's log.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes a temporary of `path` with `fill`, flushes it and renames it over
// `path`; on any failure the temporary goes and `path` is untouched.
template <class Fill>
bool ReplaceWith(const std::string& path, Fill fill) {
    std::string temp;
    int fd = OpenTemporary(path, temp);
    if (fd < 0) {
        Debug::Log("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename: otherwise a crash could leave the new name on an
    // incomplete file.
    bool ok = fill(fd) && ::fsync(fd) == 0;
    // Kept now because close and unlink may overwrite errno before it is logged.
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        Debug::Log("cannot write " + path + ": " + std::strerror(err));
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        Debug::Log("cannot replace " + path + ": " + std::strerror(err));
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Flushing the folder is best effort: the new file is already in place, so a failure here does
    // not change the result.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Changed(true);
}

}  // namespace

void FileSystem::SetChangeListener(void (*listener)()) { changeListener = listener; }

bool FileSystem::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::uint64_t> FileSystem::Size(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

std::optional<std::string> FileSystem::ReadText(const std::string& path, std::size_t maxBytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string text;
    char buffer[16384];
    std::size_t n;
    // The request shrinks to what is still allowed: with maxBytes 20000 the first read asks for
    // 16384 bytes and the second for 3616.
    while (text.size() < maxBytes &&
           (n = std::fread(buffer, 1, std::min(sizeof buffer, maxBytes - text.size()), f)) > 0) {
        text.append(buffer, n);
    }
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return text;
}

bool FileSystem::WriteTextAtomic(const std::string& path, std::string_view text) {
    return ReplaceWith(path, [text](int fd) { return WriteAll(fd, text); });
}

bool FileSystem::CopyAtomic(const std::string& from, const std::string& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) {
        Debug::Log("cannot read " + from + ": " + std::strerror(errno));
        return false;
    }
    const bool done = ReplaceWith(to, [in](int fd) {
        char buffer[65536];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
            if (!WriteAll(fd, std::string_view(buffer, n))) return false;
        }
        // fread returns 0 both at the end and on an error, so ferror tells them apart. EIO gives
        // ReplaceWith a reason to log, and returning false makes it drop the partial copy.
        if (std::ferror(in) == 0) return true;
        errno = EIO;
        return false;
    });
    std::fclose(in);
    return done;
}

int FileSystem::RemoveLeftoverTemporaries(const std::string& path, int olderThanSeconds) {
    const std::string folder = Folder(path);
    const std::size_t slash = path.find_last_of('/');
    // readdir gives bare names, so the prefix is built without the folder: "saves/prefs.xml" looks
    // for "prefs.xml.tmp-".
    const std::string prefix = TemporaryPrefix(slash == std::string::npos ? path : path.substr(slash + 1));
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
        const std::string file = folder + "/" + entry->d_name;
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // With a limit of 60, a file changed 59 seconds ago stays and one changed 60 seconds ago
        // goes.
        if (now - st.st_mtime < olderThanSeconds) continue;
        if (::unlink(file.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    // One call covers the whole sweep, and none is made when nothing was removed.
    Changed(removed > 0);
    return removed;
}

bool FileSystem::Remove(const std::string& path) { return Changed(::unlink(path.c_str()) == 0); }

bool FileSystem::Rename(const std::string& from, const std::string& to) {
    return Changed(::rename(from.c_str(), to.c_str()) == 0);
}

bool FileSystem::CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error code and by a directory really being there.
    return !ec && std::filesystem::is_directory(path, ec);
}

}  // namespace engine
