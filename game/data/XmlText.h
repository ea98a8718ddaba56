// XML helpers the data readers share: parsing the catalogues' and the save
// file's text, an element's whole text, its element children by position.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

class XmlText {
public:
    // Parses `text`; on failure logs one line naming `source` and the offset.
    // Comments and processing instructions are kept as nodes so that one left
    // inside a catalogue is caught as a bad record rather than skipped.
    static bool Parse(std::string_view text, pugi::xml_document& doc, std::string_view source);

    // All text inside the element, verbatim, in document order.
    static std::string InnerText(pugi::xml_node node);

    // Stores the first `max` element children of `node` in `out` and returns
    // how many element children it has in all.
    static int Elements(pugi::xml_node node, pugi::xml_node* out, int max);
};
