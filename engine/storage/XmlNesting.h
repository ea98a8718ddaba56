// How deep the elements of a parsed XML document nest, found without
// recursion: a reader refuses a file nested far deeper than anything it
// writes, before walking it with code that recurses.
#pragma once

#include <string_view>

#include <pugixml.hpp>

namespace engine {

class XmlNesting {
public:
    // Levels of elements below `node`: 0 for none, 1 for element children
    // only, and so on. Stops counting past `limit` + 1.
    static int DepthBelow(const pugi::xml_node& node, int limit);
    // True when no element below `node` is more than `limit` levels down;
    // otherwise logs "<source>: elements nested more than <limit> deep".
    static bool Within(const pugi::xml_node& node, int limit, std::string_view source);
};

}  // namespace engine
