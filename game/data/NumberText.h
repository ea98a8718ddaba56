// The number forms of the game's data texts, parsed the same way wherever a
// catalogue value, a save value or an index inside a resource path is read.
// Independent of the locale and free of exceptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

class NumberText {
public:
    // A decimal 32-bit integer with an optional sign and optional blanks
    // around it (" -1 "); nothing else is accepted.
    static std::optional<std::int32_t> ParseInt(std::string_view text);

    // A decimal number such as "1.5", "-2", ".25" or "3." with an optional sign
    // and blanks around it, at most LargestNumber either way; no exponent, no
    // "inf" or "nan".
    static std::optional<double> ParseNumber(std::string_view text);
    static constexpr double LargestNumber = 1e9;

    // The two decimal digits at `position` ("…Ship_07" at 19 gives 7), or
    // nothing when the text is too short or they are not digits.
    static std::optional<int> TwoDigitsAt(std::string_view text, std::size_t position);
};
