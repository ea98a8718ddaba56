// Parsing the number forms of the data texts.
#include "game/data/NumberText.h"

#include <charconv>
#include <cmath>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::optional<std::int32_t> NumberText::ParseInt(std::string_view text) {
    text = Trimmed(text);
    // from_chars takes a minus but not a plus.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const char* last = text.data() + text.size();
    std::from_chars_result r = std::from_chars(text.data(), last, value);
    if (r.ec != std::errc() || r.ptr != last) return std::nullopt;
    return value;
}

std::optional<double> NumberText::ParseNumber(std::string_view text) {
    // Floating-point from_chars is missing from the web build's library, and
    // strtod would follow the locale's decimal separator.
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // All digits into one mantissa and a single division: exact for the
    // short values the tables hold ("1.5" is 15 / 10).
    double mantissa = 0.0;
    double divisor = 1.0;
    bool digits = false;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (IsDigit(c)) {
            digits = true;
            mantissa = mantissa * 10.0 + (c - '0');
            if (point) divisor *= 10.0;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    double value = mantissa / divisor;
    // Hundreds of digits overflow to infinity (or NaN); no table number
    // comes near a billion, and every use of one fits an int or a float.
    if (!(std::abs(value) <= LargestNumber)) return std::nullopt;
    return negative ? -value : value;
}

std::optional<int> NumberText::TwoDigitsAt(std::string_view text, std::size_t position) {
    if (position > text.size() || text.size() - position < 2) return std::nullopt;
    char tens = text[position];
    char ones = text[position + 1];
    if (!IsDigit(tens) || !IsDigit(ones)) return std::nullopt;
    return (tens - '0') * 10 + (ones - '0');
}
