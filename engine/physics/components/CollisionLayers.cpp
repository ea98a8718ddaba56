// Reading the content's collision layers.
#include "engine/physics/components/CollisionLayers.h"

#include <optional>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace engine {
namespace {

// Builds a table of layer names and a matrix of which layers meet from an XML resource. Load finds
// the text and hands it to Parse, which collects the names in one pass and resolves the "meets"
// lists in a second. A layer's number is its position in names_, with Default at 0. Faulty entries
// are logged and skipped, so the caller gets a usable table whatever the text holds.
void Complain(std::string_view source, const std::string& what) {
    Debug::Log("collision layers " + std::string(source) + ": " + what);
}

// The names of a "meets" list, split at spaces and commas.
template <class Fn>
void ForEachName(std::string_view list, Fn&& fn) {
    std::size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && (list[i] == ' ' || list[i] == ',' || list[i] == '\t' || list[i] == '\n')) ++i;
        std::size_t end = i;
        while (end < list.size() && list[end] != ' ' && list[end] != ',' && list[end] != '\t' && list[end] != '\n') ++end;
        // Nothing is left between i and end only when separators run to the end of the list, so
        // "A, B, " gives A and B and no empty name.
        if (end > i) fn(list.substr(i, end - i));
        i = end;
    }
}

}  // namespace

// names_ therefore always has an entry 0, which Name falls back on.
CollisionLayers::CollisionLayers() : names_{kDefaultName} {}

CollisionLayers CollisionLayers::Load() {
    // No file is a game without layers: quietly only Default.
    if (Resources::Locate(kResourcePath).empty()) return {};
    std::optional<std::string> text = Resources::LoadText(kResourcePath);
    if (!text) return {};
    return Parse(*text, kResourcePath);
}

CollisionLayers CollisionLayers::Parse(std::string_view text, std::string_view source) {
    CollisionLayers layers;
    pugi::xml_document doc;
    const pugi::xml_parse_result read = doc.load_buffer(text.data(), text.size());
    pugi::xml_node root = doc.child("CollisionLayers");
    if (!read || !root) {
        Complain(source, "not a <CollisionLayers> file; every collider stays on Default and meets every other");
        return layers;
    }
    // Names first, so that "meets" may name a layer given further down.
    std::vector<pugi::xml_node> declared;
    for (pugi::xml_node node : root.children("Layer")) {
        const std::string name = node.attribute("name").value();
        if (name.empty()) {
            Complain(source, "a <Layer> without a name is skipped");
        } else if (layers.Find(name) >= 0) {
            // A <Layer> that repeats the Default name ends up here too, since that name is in the
            // list from the start.
            Complain(source, "the layer \"" + name + "\" is named twice; the second is skipped");
        } else if (layers.Count() == kCollisionLayerCount) {
            Complain(source, "more than " + std::to_string(kCollisionLayerCount) + " layers; \"" + name +
                                 "\" is skipped and colliders naming it stay on Default");
        } else {
            // Both lists grow together, which keeps declared[i] the node of layer i + 1.
            layers.names_.push_back(name);
            declared.push_back(node);
        }
    }
    // A named layer meets Default and what it names, nothing else.
    for (int layer = 1; layer < layers.Count(); ++layer) {
        // Starting at 1 leaves the meeting with Default untouched. The layer's meeting with itself
        // is cleared too, so its shapes meet one another only if "meets" names the layer itself.
        for (int other = 1; other < kCollisionLayerCount; ++other) layers.matrix_.SetMeet(layer, other, false);
    }
    for (std::size_t i = 0; i < declared.size(); ++i) {
        const int layer = static_cast<int>(i) + 1;
        ForEachName(declared[i].attribute("meets").value(), [&](std::string_view name) {
            const int other = layers.Find(name);
            if (other < 0) {
                Complain(source, "the layer \"" + layers.names_[static_cast<std::size_t>(layer)] +
                                     "\" meets \"" + std::string(name) + "\", which is no layer; that is skipped");
                return;
            }
            layers.matrix_.SetMeet(layer, other, true);
        });
    }
    return layers;
}

int CollisionLayers::Find(std::string_view name) const {
    // A collider that names no layer belongs to Default, while an unknown name gives -1.
    if (name.empty()) return 0;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& CollisionLayers::Name(int layer) const {
    return layer >= 0 && layer < Count() ? names_[static_cast<std::size_t>(layer)] : names_[0];
}

}  // namespace engine
