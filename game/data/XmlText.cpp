// Shared XML helpers of the data readers.
#include "game/data/XmlText.h"

#include "engine/core/Log.h"

namespace {

// Walks by parent and sibling links rather than recursing, so a damaged
// file nested thousands deep cannot overflow the stack.
void AppendText(pugi::xml_node top, std::string& out) {
    // Parses XML for the data readers and pulls text and child elements out of the tree. The text
    // walk goes down into an element before its next sibling and climbs until a sibling is left or
    // it is back at `top`, so <a>x<b>y</b>z</a> gives "xyz".
    pugi::xml_node node = top.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            out += node.value();
        } else if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != top && !node.next_sibling()) node = node.parent();
        if (node == top) break;
        node = node.next_sibling();
    }
}

}  // namespace

bool XmlText::Parse(std::string_view text, pugi::xml_document& doc, std::string_view source) {
    const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
    // load_buffer works on its own copy, so `text` may be freed while `doc` is still in use.
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (result) return true;
    engine::Debug::Log(std::string(source) + ": not readable as XML (" + result.description() + " at byte " +
                       std::to_string(result.offset) + ")");
    return false;
}

std::string XmlText::InnerText(pugi::xml_node node) {
    std::string out;
    AppendText(node, out);
    return out;
}

int XmlText::Elements(pugi::xml_node node, pugi::xml_node* out, int max) {
    int n = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        // Counting goes on past `max` without storing; when fewer are found, the rest of `out` is
        // left untouched.
        if (n < max) out[n] = child;
        ++n;
    }
    return n;
}
