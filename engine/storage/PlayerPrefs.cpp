// Preference store kept as a small XML file, rewritten atomically on change.
#include "engine/storage/PlayerPrefs.h"

#include <map>
#include <optional>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"

namespace engine {
namespace {

struct Store {
    bool loaded = false;
    std::string file;
    std::map<std::string, std::string> values;
};

Store& TheStore() {
    static Store store;
    return store;
}

Store& Loaded() {
    Store& s = TheStore();
    std::string file = PlayerPrefs::FilePath();
    if (s.loaded && s.file == file) return s;
    s.loaded = true;
    s.file = file;
    s.values.clear();
    std::optional<std::string> text = FileSystem::ReadText(file);
    if (!text) return s;
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text->data(), text->size(), pugi::parse_default, pugi::encoding_utf8);
    pugi::xml_node root = doc.child("prefs");
    if (!result || !root) {
        Debug::Log("preference store " + file + " is unreadable (" + result.description() + "); starting empty");
        return s;
    }
    for (pugi::xml_node pref : root.children("pref")) {
        s.values[pref.attribute("key").as_string()] = pref.text().as_string();
    }
    return s;
}

void Persist(const Store& s) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("prefs");
    for (const auto& [key, value] : s.values) {
        pugi::xml_node pref = root.append_child("pref");
        pref.append_attribute("key").set_value(key.c_str());
        pref.text().set(value.c_str());
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    FileSystem::WriteTextAtomic(s.file, out.str());
}

}  // namespace

std::string PlayerPrefs::FilePath() { return DataFolder::Path() + "/prefs.xml"; }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    return it == s.values.end() ? fallback : it->second;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == value) return;
    s.values[key] = value;
    Persist(s);
}

bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = Loaded();
    if (s.values.erase(key) > 0) Persist(s);
}

void PlayerPrefs::DeleteAll() {
    Store& s = Loaded();
    s.values.clear();
    Persist(s);
}

void PlayerPrefs::Reload() { TheStore().loaded = false; }

}  // namespace engine
