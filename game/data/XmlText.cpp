// Shared XML and number helpers of the data readers.
#include "game/data/XmlText.h"

#include <charconv>

#include "engine/core/Log.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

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

std::optional<std::int32_t> XmlText::ParseInt(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    // from_chars takes a minus but not a plus.
    if (begin < end && text[begin] == '+') {
        ++begin;
        if (begin < end && text[begin] == '-') return std::nullopt;
    }
    if (begin == end) return std::nullopt;
    std::int32_t value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    std::from_chars_result r = std::from_chars(first, last, value);
    if (r.ec != std::errc() || r.ptr != last) return std::nullopt;
    return value;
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
