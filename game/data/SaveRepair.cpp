// The last good copy of the save and mending a damaged save at boot.
#include "game/data/SaveRepair.h"

#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "game/data/NumberText.h"
#include "game/data/XmlText.h"

namespace {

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

}  // namespace

bool SaveRepair::Reads(std::string_view text, std::string_view reference) {
    pugi::xml_document doc;
    pugi::xml_document referenceDoc;
    pugi::xml_node root = SaveRoot(text, doc);
    pugi::xml_node expected = SaveRoot(reference, referenceDoc).first_child();
    if (!root) return false;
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
    if (!engine::FileSystem::Exists(path)) return Outcome::Missing;
    std::optional<std::string> text = engine::FileSystem::ReadText(path);
    if (text && Reads(*text, defaultContent)) return Outcome::Readable;

    std::string aside = AsideName(path);
    if (!engine::FileSystem::Rename(path, aside)) {
        engine::Debug::Log("save file " + path + " cannot be read and cannot be moved aside; left as it is");
        return Outcome::Failed;
    }
    std::optional<std::string> lastGood = engine::FileSystem::ReadText(LastGoodPath(path));
    if (lastGood && Reads(*lastGood, defaultContent)) {
        if (!engine::FileSystem::WriteTextAtomic(path, *lastGood)) {
            engine::Debug::Log("save file " + path + " cannot be read; moved to " + aside +
                               ", but restoring the last good copy failed");
            return Outcome::Failed;
        }
        engine::Debug::Log("save file " + path + " cannot be read; moved to " + aside +
                           " and restored the last good copy");
        return Outcome::RestoredLastGood;
    }
    if (!WriteSave(path, defaultContent)) {
        engine::Debug::Log("save file " + path + " cannot be read; moved to " + aside +
                           ", but writing a new save failed");
        return Outcome::Failed;
    }
    engine::Debug::Log("save file " + path + " cannot be read and has no good copy; moved to " + aside +
                       " and started a new save");
    return Outcome::ReplacedWithDefault;
}
