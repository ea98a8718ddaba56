// The last good copy of the save and mending a missing or damaged save at
// boot.
#include "game/data/SaveRepair.h"

#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/XmlNesting.h"
#include "game/data/NumberText.h"
#include "game/data/XmlText.h"

namespace {

// A temporary older than this belongs to no write still going on.
constexpr int LeftoverSeconds = 60;

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

pugi::xml_node SaveRoot(std::string_view text, pugi::xml_document& doc) {
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) return {};
    return doc.child("SaveData");
}

std::string AsideName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string candidate = path + ".damaged-" + std::to_string(n);
        if (!engine::FileSystem::Exists(candidate)) return candidate;
    }
}

// The last good copy's text when it reads.
std::optional<std::string> LastGood(const std::string& path, std::string_view reference) {
    std::optional<std::string> text =
        engine::FileSystem::ReadText(SaveRepair::LastGoodPath(path), SaveDefaults::MaxBytes + 1);
    if (text && SaveRepair::Reads(*text, reference)) return text;
    return std::nullopt;
}

// The reference content with every value that `damaged` still holds in a
// readable element of the same name; `kept` counts those. Where the damage
// cut the document short, the element it cut is not trusted. The owned-ship
// count is set to the number of owned ships among the states.
std::string Salvage(std::string_view damaged, std::string_view reference, int& kept) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(damaged.data(), damaged.size(), pugi::parse_default, pugi::encoding_auto);
    pugi::xml_node found = doc.child("SaveData");
    pugi::xml_node cut;
    if (!parsed && found) {
        for (pugi::xml_node child = found.last_child(); child; child = child.previous_sibling()) {
            if (child.type() == pugi::node_element) {
                cut = child;
                break;
            }
        }
    }
    pugi::xml_document out;
    out.load_buffer(reference.data(), reference.size(), pugi::parse_default, pugi::encoding_auto);
    pugi::xml_node root = out.child("SaveData");
    kept = 0;
    int position = 0;
    int owned = 0;
    pugi::xml_node shipCount;
    for (pugi::xml_node element = root.first_child(); element; element = element.next_sibling(), ++position) {
        pugi::xml_node old = found ? found.child(element.name()) : pugi::xml_node();
        std::optional<std::int32_t> value;
        if (old && old != cut) value = NumberText::ParseInt(XmlText::InnerText(old));
        if (value) {
            while (element.first_child()) element.remove_child(element.first_child());
            element.append_child(pugi::node_pcdata).set_value(std::to_string(*value).c_str());
            ++kept;
        }
        if (std::strcmp(element.name(), "GetShipNumber") == 0) shipCount = element;
        if (position >= SaveDefaults::ValueCount && NumberText::ParseInt(XmlText::InnerText(element)) == 1) ++owned;
    }
    if (shipCount) {
        while (shipCount.first_child()) shipCount.remove_child(shipCount.first_child());
        shipCount.append_child(pugi::node_pcdata).set_value(std::to_string(owned).c_str());
    }
    StringWriter writer;
    out.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.text;
}

int ElementCount(std::string_view reference) {
    pugi::xml_document doc;
    int n = 0;
    for (pugi::xml_node e = SaveRoot(reference, doc).first_child(); e; e = e.next_sibling()) ++n;
    return n;
}

}  // namespace

bool SaveRepair::Reads(std::string_view text, std::string_view reference) {
    if (text.size() > SaveDefaults::MaxBytes) return false;
    pugi::xml_document doc;
    pugi::xml_document referenceDoc;
    pugi::xml_node root = SaveRoot(text, doc);
    pugi::xml_node expected = SaveRoot(reference, referenceDoc).first_child();
    if (!root) return false;
    // The game writes values one level below the root; far deeper is damage.
    if (!engine::XmlNesting::Within(root, 8, "save file")) return false;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (expected) {
            if (std::strcmp(child.name(), expected.name()) != 0) return false;
            expected = expected.next_sibling();
        }
        if (!NumberText::ParseInt(XmlText::InnerText(child))) return false;
    }
    return !expected;
}

std::string SaveRepair::LastGoodPath(const std::string& savePath) { return savePath + ".bak"; }

bool SaveRepair::WriteSave(const std::string& path, std::string_view text) {
    if (!engine::FileSystem::WriteTextAtomic(path, text)) return false;
    if (Reads(text)) engine::FileSystem::WriteTextAtomic(LastGoodPath(path), text);
    return true;
}

SaveRepair::Outcome SaveRepair::EnsureReadable(const std::string& path, std::string_view defaultContent) {
    engine::FileSystem::RemoveLeftoverTemporaries(path, LeftoverSeconds);
    engine::FileSystem::RemoveLeftoverTemporaries(LastGoodPath(path), LeftoverSeconds);

    if (!engine::FileSystem::Exists(path)) {
        std::optional<std::string> lastGood = LastGood(path, defaultContent);
        if (!lastGood) return Outcome::Missing;
        if (!engine::FileSystem::WriteTextAtomic(path, *lastGood)) {
            engine::Debug::Log("save file " + path + " is missing, and restoring the last good copy failed");
            return Outcome::Failed;
        }
        engine::Debug::Log("save file " + path + " is missing; restored the last good copy");
        return Outcome::RestoredLastGood;
    }

    // One byte past the limit tells an oversized save without reading it all.
    std::optional<std::string> text = engine::FileSystem::ReadText(path, SaveDefaults::MaxBytes + 1);
    if (!text) {
        engine::Debug::Log("save file " + path + " is there but cannot be opened; left as it is");
        return Outcome::Unopened;
    }
    if (Reads(*text, defaultContent)) return Outcome::Readable;
    const bool oversized = text->size() > SaveDefaults::MaxBytes;
    const std::string why = oversized ? " is larger than a save can be (" + std::to_string(SaveDefaults::MaxBytes) +
                                            " bytes)"
                                      : " cannot be read";

    // The damaged file is copied aside first and replaced after, so a save
    // is in place at every instant: a crash in between repeats the repair.
    std::string aside = AsideName(path);
    if (!engine::FileSystem::CopyAtomic(path, aside)) {
        engine::Debug::Log("save file " + path + why + " and cannot be moved aside; left as it is");
        return Outcome::Failed;
    }
    if (std::optional<std::string> lastGood = LastGood(path, defaultContent)) {
        if (!engine::FileSystem::WriteTextAtomic(path, *lastGood)) {
            engine::Debug::Log("save file " + path + why + "; moved to " + aside +
                               ", but restoring the last good copy failed");
            return Outcome::Failed;
        }
        engine::Debug::Log("save file " + path + why + "; moved to " + aside + " and restored the last good copy");
        return Outcome::RestoredLastGood;
    }
    // Only the first MaxBytes of an oversized save are looked at.
    int kept = 0;
    const std::string salvaged =
        Salvage(std::string_view(*text).substr(0, SaveDefaults::MaxBytes), defaultContent, kept);
    if (!WriteSave(path, salvaged)) {
        engine::Debug::Log("save file " + path + why + "; moved to " + aside + ", but writing its mended copy failed");
        return Outcome::Failed;
    }
    engine::Debug::Log("save file " + path + why + " and has no good copy; moved to " + aside + " and kept " +
                       std::to_string(kept) + " of its " + std::to_string(ElementCount(defaultContent)) +
                       " values, the rest start afresh");
    return Outcome::Salvaged;
}
