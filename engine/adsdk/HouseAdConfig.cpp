// Reads the house-ad network's settings file.
#include "engine/adsdk/HouseAdConfig.h"

#include "engine/core/DecimalText.h"

#include <charconv>
#include <cmath>
#include <optional>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace engine::ads {
namespace {

// Reads the settings of one file, naming it in every complaint.
struct Reader {
    // A view, not a copy: the text it names must outlive the reader, which Parse keeps as a local.
    std::string_view source;

    void Complain(const pugi::xml_node& node, const pugi::xml_attribute& attribute, const char* expected) const {
        Debug::Log(std::string("ad network config ") + std::string(source) + ": " + node.name() + " " +
                   attribute.name() + "=\"" + attribute.value() + "\" is not " + expected + ", keeping the default");
    }

    // Accepts three spellings each way, matched exactly, so "True" is refused with a log line. A
    // missing attribute leaves value alone without one.
    void ReadBool(const pugi::xml_node& node, const char* name, bool& value) const {
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) return;
        std::string_view text = attribute.value();
        if (text == "true" || text == "on" || text == "1") {
            value = true;
        } else if (text == "false" || text == "off" || text == "0") {
            value = false;
        } else {
            Complain(node, attribute, "true or false");
        }
    }

    static std::optional<double> ToNumber(std::string_view text) {
        double number = 0.0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = engine::ParseDecimal(text.data(), end, number);
        // Refuses leftover text as well as parse errors: for "0.5s", stopping at the s leaves ptr
        // short of end. Infinity and NaN are refused too, so the range check that follows in
        // ReadNumber compares ordinary numbers.
        if (ec != std::errc() || ptr != end || !std::isfinite(number)) return std::nullopt;
        return number;
    }

    // A number from 0 to `most`.
    void ReadNumber(const pugi::xml_node& node, const char* name, double most, const char* expected,
                    double& value) const {
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) return;
        std::optional<double> number = ToNumber(attribute.value());
        // Both ends are allowed: with most at 3600, 0 and 3600 are kept while -1 and 3600.5 are
        // refused.
        if (!number || *number < 0.0 || *number > most) {
            Complain(node, attribute, expected);
            return;
        }
        value = *number;
    }

    void ReadSeconds(const pugi::xml_node& node, const char* name, double& value) const {
        ReadNumber(node, name, HouseAdConfig::kLongestSeconds, "a number of seconds from 0 to 3600", value);
    }

    // Has no invalid input to complain of. An attribute that is present but empty replaces the
    // default with an empty string.
    static void ReadText(const pugi::xml_node& node, const char* name, std::string& value) {
        pugi::xml_attribute attribute = node.attribute(name);
        if (attribute) value = attribute.value();
    }

    void ReadOrder(const pugi::xml_node& node, RewardOrder& value) const {
        pugi::xml_attribute attribute = node.attribute("rewardOrder");
        if (!attribute) return;
        std::string_view text = attribute.value();
        // Compares with RewardOrderName, so the file uses the same spelling as that function. A
        // new order must be added to this list as well, or its name would be refused.
        for (RewardOrder order : {RewardOrder::BeforeClose, RewardOrder::AfterClose, RewardOrder::Duplicated}) {
            if (text == RewardOrderName(order)) {
                value = order;
                return;
            }
        }
        Complain(node, attribute, "BeforeClose, AfterClose or Duplicated");
    }

    // Reads the three settings that the ad kinds share. A missing element leaves the kind as it
    // was.
    void ReadKind(const pugi::xml_node& root, const char* name, HouseAdKindConfig& kind) const {
        pugi::xml_node node = root.child(name);
        if (!node) return;
        ReadBool(node, "fill", kind.fill);
        ReadSeconds(node, "latency", kind.latencySeconds);
        ReadText(node, "failure", kind.failureMessage);
    }
};

}  // namespace

HouseAdKindConfig& HouseAdConfig::For(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return banner;
        case AdKind::Interstitial: return interstitial;
        case AdKind::Rewarded: return rewarded;
    }
    // Reached only by a value outside the enumeration, which is treated as a banner.
    return banner;
}

const HouseAdKindConfig& HouseAdConfig::For(AdKind kind) const {
    // The cast only reuses the switch above; that overload picks a member and writes nothing.
    return const_cast<HouseAdConfig*>(this)->For(kind);
}

HouseAdConfig HouseAdConfig::Parse(std::string_view xml, std::string_view source) {
    HouseAdConfig config;
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    pugi::xml_node root = document.child("AdNetwork");
    // Both tests matter: pugixml can keep the part of a document read before an error, so root may
    // exist although parsing failed. Such a file is dropped whole rather than half applied.
    if (!parsed || !root) {
        Debug::Log(std::string("ad network config ") + std::string(source) + " unreadable (" +
                   (parsed ? "no AdNetwork element" : parsed.description()) + "), using defaults");
        return config;
    }
    const Reader reader{source};
    reader.ReadKind(root, "Banner", config.banner);
    reader.ReadKind(root, "Interstitial", config.interstitial);
    reader.ReadKind(root, "Rewarded", config.rewarded);
    // ReadKind has already taken fill, latency and failure from this same element; what follows
    // exists for rewarded ads alone.
    if (pugi::xml_node rewarded = root.child("Rewarded")) {
        reader.ReadNumber(rewarded, "rewardAmount", kLargestReward, "a number from 0 to 1000000", config.rewardAmount);
        Reader::ReadText(rewarded, "rewardType", config.rewardType);
        reader.ReadSeconds(rewarded, "videoSeconds", config.videoSeconds);
        reader.ReadBool(rewarded, "canCloseEarly", config.canCloseEarly);
        reader.ReadOrder(rewarded, config.rewardOrder);
        reader.ReadBool(rewarded, "failToShow", config.failToShow);
        Reader::ReadText(rewarded, "showFailure", config.showFailureMessage);
    }
    return config;
}

HouseAdConfig HouseAdConfig::Load(const std::string& resourcePath) {
    std::optional<std::string> text = Resources::LoadText(resourcePath);
    // Only a missing file is handled here; Parse deals with unreadable text and names the path in
    // its log lines.
    if (!text) {
        Debug::Log("ad network config missing: " + resourcePath + ", using defaults");
        return HouseAdConfig{};
    }
    return Parse(*text, resourcePath);
}

}  // namespace engine::ads
