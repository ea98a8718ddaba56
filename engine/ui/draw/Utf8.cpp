// UTF-8 decoding with U+FFFD substitution.
#include "engine/ui/draw/Utf8.h"

#include <cstdint>

namespace engine {

// Reads one code point per call: the lead byte fixes the sequence length and the first payload
// bits, then a loop checks each continuation byte and shifts in six more bits. The caller's offset
// is the only state, and it moves forward on every call made before the end, so a loop over the
// text finishes.
char32_t DecodeUtf8(std::string_view text, std::size_t& offset) {
    if (offset >= text.size()) {
        return 0;
    }
    const auto lead = static_cast<std::uint8_t>(text[offset]);
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    // The allowed range of the second byte narrows for some leads: this is
    // what rules out overlong forms, surrogates and values past U+10FFFF.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        ++offset;
        return kReplacementCharacter;
    }
    std::size_t next = offset + 1;
    for (int i = 1; i < length; ++i, ++next) {
        if (next >= text.size()) {
            offset = next;
            return kReplacementCharacter;
        }
        const auto byte = static_cast<std::uint8_t>(text[next]);
        // The byte that breaks the sequence is not consumed, as it may start the next character:
        // E2 82 41 gives one U+FFFD, then "A".
        if (byte < low || byte > high) {
            offset = next;
            return kReplacementCharacter;
        }
        low = 0x80;
        high = 0xBF;
        // For E2 82 AC the value goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte & 0x3Fu);
    }
    offset = next;
    return value;
}

}  // namespace engine
