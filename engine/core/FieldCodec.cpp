// Number, colour and list parsing for editor fields.
#include "engine/core/FieldCodec.h"

#include "engine/core/DecimalText.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/SceneObject.h"

namespace engine::codec {

// Turns the text of field values into numbers, colours and lists. The parsers report bad text by
// returning false, and they build on one another: ParseColor reads plain components through
// ParseFloats, which hands each token to ParseFloat, which narrows what ParseDouble read. Trimming
// and splitting return views into the caller's text, so that text must outlive them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    // from_chars refuses a leading plus, so it is dropped here to let "+5" read as 5.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must reach the end of the text: "12x" stores 12 but returns false, so out counts
    // only on true.
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseDouble(std::string_view s, double& out) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    double value = 0;
    auto [p, ec] = ParseDecimal(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ParseFloat(std::string_view s, float& out) {
    double d = 0;
    // The range is tested before the cast, as converting a double beyond float's range is
    // undefined.
    if (!ParseDouble(s, d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool ParseBool(std::string_view s, bool& out) {
    s = Trim(s);
    if (s == "true" || s == "1") {
        out = true;
        return true;
    }
    if (s == "false" || s == "0") {
        out = false;
        return true;
    }
    return false;
}

bool ParseFloats(std::string_view s, float* out, int count) {
    int n = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == ',' || s[i] == '\t' || s[i] == '\n')) ++i;
        if (i >= s.size()) break;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != ',' && s[j] != '\t' && s[j] != '\n') ++j;
        // Refuses a token too many as well as a bad one; out may then already hold the earlier
        // numbers.
        if (n >= count || !ParseFloat(s.substr(i, j - i), out[n])) return false;
        ++n;
        i = j;
    }
    return n == count;
}

bool ParseColor(std::string_view s, Color& out) {
    s = Trim(s);
    if (!s.empty() && s.front() == '#') {
        s.remove_prefix(1);
        if (s.size() != 6 && s.size() != 8) return false;
        unsigned value = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
        if (ec != std::errc() || p != s.data() + s.size()) return false;
        // Six digits get an opaque alpha: "#ff8800" becomes 0xff8800ff, giving 1, 0.533, 0, 1.
        if (s.size() == 6) value = (value << 8) | 0xffu;
        out = {((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
               (value & 0xff) / 255.0f};
        return true;
    }
    float v[4] = {1, 1, 1, 1};
    // Three numbers fail the first try and pass the second, leaving v[3] at its preset alpha of 1.
    if (ParseFloats(s, v, 4) || ParseFloats(s, v, 3)) {
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    return false;
}

std::string FormatFloat(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::vector<std::string_view> SplitList(std::string_view s) {
    std::vector<std::string_view> parts;
    s = Trim(s);
    if (s.empty()) return parts;
    std::size_t start = 0;
    while (true) {
        std::size_t semi = s.find(';', start);
        // Empty items are kept, so "a;;b" gives three parts and "a;" gives two.
        parts.push_back(Trim(s.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start)));
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    return parts;
}

}  // namespace engine::codec

namespace engine {

std::string PathOf(const SceneObject* object) { return object ? object->Path() : std::string(); }

SceneObject* OwnerOf(Object* component) {
    // The cast yields null for a null component too, so both cases end as no owner.
    auto* b = dynamic_cast<Behaviour*>(component);
    return b ? &b->GetSceneObject() : nullptr;
}

}  // namespace engine
