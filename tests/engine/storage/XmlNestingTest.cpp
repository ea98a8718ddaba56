// How deep a document nests, counted without recursion: elements only, up
// to the limit asked about, and a line when a document goes past it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/XmlNesting.h"

using engine::XmlNesting;

namespace {

// Parses small documents of known depth, and one nested 100000 deep, and compares what XmlNesting
// reports. Root keeps comments in the tree, so the count has to skip them as well as text. The
// node it returns points into doc, which must outlive it.
pugi::xml_node Root(pugi::xml_document& doc, const std::string& text) {
    EXPECT_TRUE(doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments)) << text;
    return doc.document_element();
}

TEST(XmlNestingTest, CountsElementLevelsBelowANode) {
    struct Case {
        const char* text;
        int depth;
    };
    // The root counts as 0. In the fifth case c, d and e give 3, while the text x adds nothing and
    // the shallower siblings b and f don't lower the result.
    for (Case c : {Case{"<a/>", 0}, Case{"<a>text<!-- note --></a>", 0}, Case{"<a><b/><c/></a>", 1},
                   Case{"<a><b><c/></b><d/></a>", 2}, Case{"<a><b/><c><d><e>x</e></d></c><f/></a>", 3},
                   Case{"<a><b><c><d/></c></b><e><f/></e></a>", 3}}) {
        pugi::xml_document doc;
        EXPECT_EQ(XmlNesting::DepthBelow(Root(doc, c.text), 10), c.depth) << c.text;
    }
}

TEST(XmlNestingTest, ADocumentNestedFarPastTheLimitIsToldWithALine) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "<v>";
    for (int i = 0; i < 100000; ++i) text += "</v>";
    pugi::xml_document doc;
    pugi::xml_node root = Root(doc, text);
    EXPECT_EQ(XmlNesting::DepthBelow(root, 50), 51) << "stops one past the limit";
    engine::LogCapture log;
    EXPECT_FALSE(XmlNesting::Within(root, 50, "Saves/deep.xml"));
    EXPECT_TRUE(log.Contains("Saves/deep.xml: elements nested more than 50 deep"));
    // 100000 elements leave 99999 levels below the root, so this limit is met exactly: it passes
    // and adds no second log line.
    EXPECT_TRUE(XmlNesting::Within(root, 99999, "Saves/deep.xml"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
