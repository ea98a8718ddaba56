// What the ABOUT panel tells: the game's version and the libraries it ships
// with, each with its version, what the game uses it for, its licence and
// copyright and the content file holding the licence's full text. The build
// writes it (resource "About/About") from the list of the platform built.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ShippedLibrary {
    std::string name;
    std::string version;
    std::string use;
    std::string licence;
    std::string copyright;
    std::string text;  // resource path of the full licence text
};

class AboutInfo {
public:
    static constexpr std::string_view Resource = "About/About";

    // The version and libraries in `xml`; nothing, with a log line, when the
    // text is not such a list or a library lacks its name or licence.
    static std::optional<AboutInfo> Read(std::string_view xml);

    std::string version;
    std::vector<ShippedLibrary> libraries;
};
