// A temporary folder for one test, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

// Owns one uniquely named folder from construction to destruction; File, Write and Read take paths
// relative to it.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "broadside-test-XXXXXX").string();
        // mkdtemp fills in the six X's inside tmpl's own buffer, so tmpl must be writable.
        char* made = ::mkdtemp(tmpl.data());
        path_ = made ? made : tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a file-system error from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& rel) const { return path_ + "/" + rel; }
    // Writes `text` at `rel`, creating folders on the way.
    void Write(const std::string& rel, const std::string& text) const {
        std::filesystem::path p = File(rel);
        std::filesystem::create_directories(p.parent_path());
        // The unnamed stream closes at the semicolon, so a following Read sees the whole text.
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string Read(const std::string& rel) const {
        std::ifstream in(File(rel), std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
};

}  // namespace testing_support
