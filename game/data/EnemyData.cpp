// Reading the enemy catalogue.
#include "game/data/EnemyData.h"

#include "engine/core/Log.h"
#include "game/data/XmlText.h"

namespace {

// Turns the catalogue's XML into records, one for each child of the root element. A child must be
// an element with an ID attribute and nine value elements, which are matched to EnemyRecord's
// constructor by position, not by name. The read returns false at the first child that fails, and
// records appended before it stay in the list.
constexpr int EnemyValues = 9;

void LogRecord(int index, pugi::xml_node node, const std::string& problem) {
    std::string id = node.attribute("ID") ? node.attribute("ID").value() : "";
    engine::Debug::Log(std::string(EnemyData::CatalogueResource) + ": record " + std::to_string(index) + " <" +
                       node.name() + " ID=\"" + id + "\"> " + problem);
}

}  // namespace

bool EnemyData::ReadEnemyDataXml(const std::string& path) {
    pugi::xml_document doc;
    if (!XmlText::Parse(path, doc, CatalogueResource)) return false;
    pugi::xml_node root = doc.child("Enemy");
    if (!root) {
        engine::Debug::Log(std::string(CatalogueResource) + ": no document element \"Enemy\"");
        return false;
    }
    int index = 0;
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling(), ++index) {
        // Stopping rather than skipping keeps positions true: with one record left out, every
        // later one would move down a type.
        if (node.type() != pugi::node_element) {
            LogRecord(index, node, "is not an element");
            return false;
        }
        pugi::xml_attribute id = node.attribute("ID");
        if (!id) {
            LogRecord(index, node, "has no ID");
            return false;
        }
        pugi::xml_node v[EnemyValues];
        int count = XmlText::Elements(node, v, EnemyValues);
        if (count < EnemyValues) {
            LogRecord(index, node, "has " + std::to_string(count) + " of " + std::to_string(EnemyValues) + " values");
            return false;
        }
        // The order of elements decides the field: v[0] lands in hp and v[8] in prefabAddress.
        enemyRecordsList.emplace_back(id.value(), XmlText::InnerText(v[0]), XmlText::InnerText(v[1]),
                                      XmlText::InnerText(v[2]), XmlText::InnerText(v[3]), XmlText::InnerText(v[4]),
                                      XmlText::InnerText(v[5]), XmlText::InnerText(v[6]), XmlText::InnerText(v[7]),
                                      XmlText::InnerText(v[8]));
    }
    return true;
}
