// Decimal numbers from text by std::from_chars's rules (no leading space or
// plus, no hex, "inf" and "nan" accepted): from the standard library where
// it has them for double, and from strtod held to the same rules where it
// does not (the web build's library). The program never changes its
// locale, so strtod reads a point as the decimal separator.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

inline std::from_chars_result ParseDecimal(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, value);
#else
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* body = p;
    const bool word = p != last && ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'));
    while (p != last) {
        const char c = *p;
        const bool digitLike = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' ||
                               ((c == '+' || c == '-') && p != body && (p[-1] == 'e' || p[-1] == 'E'));
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (word ? !letter : !digitLike) break;
        ++p;
    }
    if (p == body) return {first, std::errc::invalid_argument};
    const std::string text(first, p);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
#endif
}

}  // namespace engine
