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
    // False while the file on disk could not be opened: writing over it
    // would lose values that may still be in it.
    bool writable = true;
    std::string folder;  // the data folder the values were read from
    std::string file;
    std::map<std::string, std::string> values;
};

Store& TheStore() {
    static Store store;
    return store;
}

// "<file>.damaged-<n>" with the first free n from 1.
std::string AsideName(const std::string& file) {
    for (int n = 1;; ++n) {
        std::string candidate = file + ".damaged-" + std::to_string(n);
        if (!FileSystem::Exists(candidate)) return candidate;
    }
}

Store& Loaded() {
    Store& s = TheStore();
    // Asked on every read, some of them every frame of a battle: the data
    // folder is compared as it is, without making the file's path anew.
    if (s.loaded && s.folder == DataFolder::Path()) return s;
    s.folder = DataFolder::Path();
    std::string file = PlayerPrefs::FilePath();
    s.loaded = true;
    s.writable = true;
    s.file = file;
    s.values.clear();
    // Temporaries a write killed half-way left; a young one may be another
    // program's write still going on.
    FileSystem::RemoveLeftoverTemporaries(file, 60);
    if (!FileSystem::Exists(file)) return s;
    std::optional<std::string> text = FileSystem::ReadText(file);
    if (!text) {
        s.writable = false;
        Debug::Log("preference store " + file + " cannot be opened; starting empty and leaving the file as it is");
        return s;
    }
    pugi::xml_document doc;
    // A value is read back exactly as it was set: one of only blanks is
    // kept, and line ends are left as they are.
    const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;
    pugi::xml_parse_result result = doc.load_buffer(text->data(), text->size(), options, pugi::encoding_utf8);
    pugi::xml_node root = doc.child("prefs");
    if (!result || !root) {
        // Kept aside like a damaged save: whatever it still holds (the
        // chosen ship) can be looked at later.
        const std::string aside = AsideName(file);
        const std::string why = result ? std::string("no \"prefs\" element") : std::string(result.description());
        if (FileSystem::Rename(file, aside)) {
            Debug::Log("preference store " + file + " is unreadable (" + why + "); moved to " + aside + ", starting empty");
        } else {
            s.writable = false;
            Debug::Log("preference store " + file + " is unreadable (" + why +
                       ") and cannot be moved aside; starting empty and leaving the file as it is");
        }
        return s;
    }
    for (pugi::xml_node pref : root.children("pref")) {
        s.values[pref.attribute("key").as_string()] = pref.text().as_string();
    }
    return s;
}

void Persist(const Store& s) {
    if (!s.writable) {
        Debug::Log("preference store " + s.file + " is not written: the file there could not be read");
        return;
    }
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
