// Reading the ship catalogue, reading the save file and updating one value.
#include "game/data/ShopData.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "game/data/NumberText.h"
#include "game/data/SaveDefaults.h"
#include "game/data/SaveRepair.h"
#include "game/data/XmlText.h"

namespace {

// Turns catalogue XML into ShopItem records and the save file into fields, and edits the save as a
// document tree. Reads and updates of the save start in LoadSave, which yields an empty node when
// the file is too large, unopenable or malformed; the caller then returns false with its fields
// unchanged. Both updates reload the file, replace the text of matching elements and serialise the
// whole tree through StringWriter for SaveRepair::WriteSave. An update leaves this object's fields
// alone, so they show the new value only after the caller sets or rereads them.
constexpr int ShopItemValues = 11;

void LogRecord(std::string_view source, int index, pugi::xml_node node, const std::string& problem) {
    std::string id = node.attribute("ID") ? node.attribute("ID").value() : "";
    engine::Debug::Log(std::string(source) + ": record " + std::to_string(index) + " <" + node.name() + " ID=\"" + id +
                       "\"> " + problem);
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// The save's "SaveData" element, or an empty node after logging why not.
pugi::xml_node LoadSave(const std::string& path, pugi::xml_document& doc) {
    // The size is checked before the read so that an oversized file is not brought into memory.
    // When no size comes back, the read below decides, and its failure is logged as missing or
    // unopenable.
    if (std::optional<std::uint64_t> size = engine::FileSystem::Size(path); size && *size > SaveDefaults::MaxBytes) {
        engine::Debug::Log(path + " holds " + std::to_string(*size) + " bytes, more than a save can (" +
                           std::to_string(SaveDefaults::MaxBytes) + "); not read");
        return {};
    }
    std::optional<std::string> text = engine::FileSystem::ReadText(path);
    if (!text) {
        engine::Debug::Log(engine::FileSystem::Exists(path) ? "save file cannot be opened: " + path
                                                            : "save file not found: " + path);
        return {};
    }
    if (!XmlText::Parse(*text, doc, path)) return {};
    // The node is only a handle into `doc`, so the caller owns the document and must keep it alive
    // while using the result.
    pugi::xml_node root = doc.child("SaveData");
    if (!root) engine::Debug::Log(path + ": no document element \"SaveData\"");
    return root;
}

}  // namespace

bool ShopData::ReadItemByXml(const std::string& path) {
    pugi::xml_document doc;
    if (!XmlText::Parse(path, doc, CatalogueResource)) return false;
    pugi::xml_node root = doc.child("Shop");
    if (!root) {
        engine::Debug::Log(std::string(CatalogueResource) + ": no document element \"Shop\"");
        return false;
    }
    int index = 0;
    // Whitespace between records makes no nodes under pugixml's default parsing, so indentation
    // passes, while a comment between records reaches the check below and ends the read.
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling(), ++index) {
        if (node.type() != pugi::node_element) {
            LogRecord(CatalogueResource, index, node, "is not an element");
            return false;
        }
        pugi::xml_attribute idAttribute = node.attribute("ID");
        if (!idAttribute) {
            LogRecord(CatalogueResource, index, node, "has no ID");
            return false;
        }
        std::optional<std::int32_t> id = NumberText::ParseInt(idAttribute.value());
        if (!id) {
            LogRecord(CatalogueResource, index, node, "has an ID that is not an integer");
            return false;
        }
        pugi::xml_node v[ShopItemValues];
        // Elements returns the full count, so 12 children pass with the last one ignored, while 10
        // would leave v[10] empty and are refused.
        int count = XmlText::Elements(node, v, ShopItemValues);
        if (count < ShopItemValues) {
            LogRecord(CatalogueResource, index, node,
                      "has " + std::to_string(count) + " of " + std::to_string(ShopItemValues) + " values");
            return false;
        }
        // Child 7 is the quality and child 8 the camera distance; the
        // constructor takes the camera distance first, under its old name.
        shopItemList.emplace_back(*id, XmlText::InnerText(v[0]), XmlText::InnerText(v[1]), XmlText::InnerText(v[2]),
                                  XmlText::InnerText(v[3]), XmlText::InnerText(v[4]), XmlText::InnerText(v[5]),
                                  XmlText::InnerText(v[6]), XmlText::InnerText(v[8]), XmlText::InnerText(v[7]),
                                  XmlText::InnerText(v[9]), XmlText::InnerText(v[10]));
    }
    return true;
}

bool ShopData::ReadSaveByXml(const std::string& path) {
    pugi::xml_document doc;
    pugi::xml_node root = LoadSave(path, doc);
    if (!root) return false;
    // Position alone ties an element to its field: this order must match that of the save's first
    // elements and of SaveDefaults::ValueRanges. Writing through pointers means an early return
    // keeps what was already stored.
    std::int32_t* const values[SaveDefaults::ValueCount] = {
        &goldCount,       &hightCount,           &getShipNumber,   &musicOnOff,    &soundOnOff,
        &signInNumber,    &signInTimeYear,       &signInTimeMonth, &signInTimeDay, &currentDayADWatchCounter,
        &rewardADCounter, &interstitialADCounter};
    int position = 0;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        // Skipped nodes do not advance `position`, so a comment in the save cannot shift later
        // values into the wrong field.
        if (child.type() != pugi::node_element) continue;
        std::string valueText = XmlText::InnerText(child);
        std::optional<std::int32_t> value = NumberText::ParseInt(valueText);
        if (!value) {
            engine::Debug::Log(path + ": element " + std::to_string(position) + " <" + child.name() +
                               "> is not an integer: \"" + valueText + "\"");
            return false;
        }
        const SaveDefaults::Range range =
            position < SaveDefaults::ValueCount ? SaveDefaults::ValueRanges[position] : SaveDefaults::StateRange;
        const std::int32_t sane = std::clamp(*value, range.min, range.max);
        if (sane != *value) {
            engine::Debug::Log(path + ": element " + std::to_string(position) + " <" + child.name() + "> holds " +
                               std::to_string(*value) + ", outside " + std::to_string(range.min) + " to " +
                               std::to_string(range.max) + "; read as " + std::to_string(sane));
        }
        if (position < SaveDefaults::ValueCount) {
            *values[position] = sane;
        } else {
            shopItemState.push_back(sane);
        }
        ++position;
    }
    // After the loop `position` is both the number of elements and the index of the next: a save
    // with 10 elements logs element 10 as missing, 10 of 12.
    if (position < SaveDefaults::ValueCount) {
        engine::Debug::Log(path + ": element " + std::to_string(position) + " missing, \"SaveData\" holds only " +
                           std::to_string(position) + " of " + std::to_string(SaveDefaults::ValueCount) + " values");
        return false;
    }
    return true;
}

bool ShopData::UpdateSaveByXml(const std::string& path, const std::string& key, const std::string& value) {
    pugi::xml_document doc;
    pugi::xml_node root = LoadSave(path, doc);
    if (!root) return false;
    bool written = false;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || key != child.name()) continue;
        while (child.first_child()) child.remove_child(child.first_child());
        // The old children are gone by now, so this text is the element's entire content; pugixml
        // escapes characters such as & and < when it saves.
        child.append_child(pugi::node_pcdata).set_value(value.c_str());
        // Each match gets a new writer because StringWriter appends: a reused one would hold two
        // documents in a row. The tree keeps its edits, so a second match writes both.
        StringWriter out;
        // Raw format adds no indentation or line breaks, and UTF-8 is what XML assumes when there
        // is no declaration.
        doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
        if (!SaveRepair::WriteSave(path, out.text)) return false;
        written = true;
    }
    if (!written) engine::Debug::Log(path + ": no element <" + key + ">, nothing written");
    return written;
}

bool ShopData::UpdateSaveByXml(const std::string& path, const SaveChanges& changes) {
    pugi::xml_document doc;
    pugi::xml_node root = LoadSave(path, doc);
    if (!root) return false;
    for (const auto& [key, value] : changes) {
        bool found = false;
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element || key != child.name()) continue;
            while (child.first_child()) child.remove_child(child.first_child());
            child.append_child(pugi::node_pcdata).set_value(value.c_str());
            found = true;
        }
        if (!found) {
            engine::Debug::Log(path + ": no element <" + key + ">, nothing of this change is written");
            // Earlier pairs have changed only `doc`, which is dropped here, so the file stays as
            // it was.
            return false;
        }
    }
    StringWriter out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return SaveRepair::WriteSave(path, out.text);
}

std::int32_t ShopData::AddGold(std::int64_t gold, std::int64_t amount) {
    // The sum is taken in 64 bits, so 2147483647 + 1 becomes 2147483648 and is clamped instead of
    // wrapping; 50 - 80 gives -30 and ends as 0. The cast relies on MaxGold fitting 32 bits.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(gold + amount, 0, SaveDefaults::MaxGold));
}
