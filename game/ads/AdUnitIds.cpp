// Reads and checks the ad identifiers file.
#include "game/ads/AdUnitIds.h"

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace {

// Turns the XML text into four independent ids, each copied out only after its form is checked.
// Load finds the resource and hands its text to Parse, which calls ReadId once per element. A bad
// element costs only its own id, while a bad document leaves all four empty. Failures are logged
// here rather than returned, so callers see nothing but an empty string.
void ReadId(const pugi::xml_node& root, const char* element, char separator, std::string& out) {
    pugi::xml_node node = root.child(element);
    if (!node) {
        engine::Debug::Log(std::string("ad ids: <") + element + "> is missing, its ads run without an id");
        return;
    }
    // pugixml gives an empty string for a missing attribute, which then fails the form check like
    // any other bad id.
    std::string_view id = node.attribute("id").value();
    if (!AdUnitIds::IsWellFormed(id, separator)) {
        engine::Debug::Log(std::string("ad ids: <") + element + " id=\"" + std::string(id) +
                           "\"> is not an id of the ads service, its ads run without an id");
        return;
    }
    out.assign(id);
}

}  // namespace

bool AdUnitIds::IsWellFormed(std::string_view id, char separator) {
    constexpr std::size_t kDigits = 10;
    const std::size_t at = id.find(separator);
    // The npos test must come before the subtraction. For "pub-12/1234567890" the separator is at
    // 6 and the size is 17, so 17 - 6 - 1 leaves the 10 digits needed.
    if (at == 0 || at == std::string_view::npos || id.size() - at - 1 != kDigits) return false;
    // A second separator is refused here too, since it is not a digit.
    for (char c : id.substr(at + 1)) {
        if (c < '0' || c > '9') return false;
    }
    for (char c : id.substr(0, at)) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!allowed) return false;
    }
    return true;
}

AdUnitIds AdUnitIds::Parse(std::string_view xml) {
    AdUnitIds ids;
    pugi::xml_document doc;
    pugi::xml_node root;
    if (doc.load_buffer(xml.data(), xml.size())) root = doc.child("AdIds");
    // root stays null both when the text fails to parse and when the top element has another name,
    // so one test covers the two.
    if (!root) {
        engine::Debug::Log("ad ids: the file is not an <AdIds> document, ads run without ids");
        return ids;
    }
    // The separators differ, so an ad unit id put in the App element is refused, and the reverse.
    ReadId(root, "App", '~', ids.appId);
    ReadId(root, "Banner", '/', ids.bannerId);
    ReadId(root, "Interstitial", '/', ids.interstitialId);
    ReadId(root, "Rewarded", '/', ids.rewardedId);
    return ids;
}

AdUnitIds AdUnitIds::Load(const std::string& resourcePath) {
    if (engine::Resources::Locate(resourcePath).empty()) {
        engine::Debug::Log("ad ids: " + resourcePath + " not found, ads run without ids");
        return {};
    }
    std::optional<std::string> text = engine::Resources::LoadText(resourcePath);
    if (!text) return {};
    return Parse(*text);
}
