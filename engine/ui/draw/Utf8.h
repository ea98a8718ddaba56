// UTF-8 decoding for drawn labels: every byte sequence decodes to something,
// broken ones to U+FFFD, so a damaged string never stops a screen drawing.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `offset` and moves `offset` past it.
// Overlong forms, surrogates, values above U+10FFFF, stray continuation
// bytes and truncated sequences each yield one U+FFFD for the longest
// broken prefix, as the Unicode recommendation for substitution does.
// At or past the end it returns 0 and leaves `offset` unchanged.
char32_t DecodeUtf8(std::string_view text, std::size_t& offset);

}  // namespace engine
