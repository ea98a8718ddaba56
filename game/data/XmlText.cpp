// Shared XML helpers of the data readers.
#include "game/data/XmlText.h"

#include "engine/core/Log.h"

namespace {

void AppendText(pugi::xml_node node, std::string& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendText(child, out);
        }
    }
}

}  // namespace

bool XmlText::Parse(std::string_view text, pugi::xml_document& doc, std::string_view source) {
    const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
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
        if (n < max) out[n] = child;
        ++n;
    }
    return n;
}
