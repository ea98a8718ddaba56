// Walking a document by its parent and sibling links, which needs no stack.
#include "engine/storage/XmlNesting.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

pugi::xml_node FirstElement(pugi::xml_node node) {
    for (node = node.first_child(); node && node.type() != pugi::node_element; node = node.next_sibling()) {
    }
    return node;
}

pugi::xml_node NextElement(pugi::xml_node node) {
    for (node = node.next_sibling(); node && node.type() != pugi::node_element; node = node.next_sibling()) {
    }
    return node;
}

}  // namespace

int XmlNesting::DepthBelow(const pugi::xml_node& top, int limit) {
    int depth = 0;
    int deepest = 0;
    pugi::xml_node node = top;
    while (true) {
        // Down while there is an element child and the limit is not passed.
        pugi::xml_node child = depth <= limit ? FirstElement(node) : pugi::xml_node();
        if (child) {
            node = child;
            ++depth;
            if (depth > deepest) deepest = depth;
            continue;
        }
        // Otherwise to the next sibling, climbing up as far as needed.
        while (depth > 0) {
            pugi::xml_node next = NextElement(node);
            if (next) {
                node = next;
                break;
            }
            node = node.parent();
            --depth;
        }
        if (depth == 0) return deepest;
    }
}

bool XmlNesting::Within(const pugi::xml_node& node, int limit, std::string_view source) {
    if (DepthBelow(node, limit) <= limit) return true;
    Debug::Log(std::string(source) + ": elements nested more than " + std::to_string(limit) + " deep; not read");
    return false;
}

}  // namespace engine
