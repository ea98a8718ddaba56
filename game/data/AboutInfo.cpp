// Reading the ABOUT panel's list.
#include "game/data/AboutInfo.h"

#include <pugixml.hpp>

#include "engine/core/Log.h"

// Parses the text into a local document and copies each attribute into strings, so the result
// outlives the parse. Reading is all or nothing: one bad library discards those already gathered.
std::optional<AboutInfo> AboutInfo::Read(std::string_view xml) {
    pugi::xml_document doc;
    const pugi::xml_node root =
        doc.load_buffer(xml.data(), xml.size()) ? doc.child("About") : pugi::xml_node();
    // pugixml gives an empty string for an absent attribute, so this one test catches a missing
    // version as well as a blank one.
    if (!root || !*root.attribute("version").value()) {
        engine::Debug::Log("about: the list of shipped libraries is missing or damaged; the panel shows none");
        return std::nullopt;
    }
    AboutInfo info;
    info.version = root.attribute("version").value();
    for (const pugi::xml_node& node : root.children("Library")) {
        ShippedLibrary library{node.attribute("name").value(),    node.attribute("version").value(),
                               node.attribute("use").value(),     node.attribute("licence").value(),
                               node.attribute("copyright").value(), node.attribute("text").value()};
        if (library.name.empty() || library.licence.empty()) {
            // Counted from 1: with two libraries already accepted, the message names library 3.
            engine::Debug::Log("about: library " + std::to_string(info.libraries.size() + 1) +
                               " of the list has no name or licence; the panel shows none");
            return std::nullopt;
        }
        info.libraries.push_back(std::move(library));
    }
    return info;
}
