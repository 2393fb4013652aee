#pragma once
// Unicode rules on UTF-8 text, after ICU, for texts that come from outside
// (program output, file-system names, arguments): lower-casing, white
// space, letters and digits, and the lossy conversion to text.
#include <cstdint>
#include <string>
#include <string_view>

namespace druvo::text {

// Full Unicode lower-casing (not tied to a language). Ill-formed bytes are
// replaced by U+FFFD first.
std::string to_lower(std::string_view utf8);

// `bytes` as UTF-8, each ill-formed sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// Whether `bytes` is well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// Unicode White_Space.
bool is_white_space(char32_t c);
// Unicode Alphabetic.
bool is_alphabetic(char32_t c);
// General category Nd, Nl or No.
bool is_numeric(char32_t c);

// Trims Unicode white space (the White_Space property) at both ends / at
// the front. Trimming stops at an ill-formed sequence.
std::string_view trim(std::string_view utf8);
std::string_view trim_start(std::string_view utf8);
inline std::string trim_white_space(std::string_view utf8) { return std::string(trim(utf8)); }

// Whether the text holds nothing but Unicode white space.
bool is_blank(std::string_view utf8);

// The code point starting at byte `i` of well-formed `utf8`; `i` is moved
// past it.
char32_t next_code_point(std::string_view utf8, std::size_t& i);

// The first `count` code points of well-formed `utf8`.
std::string_view first_code_points(std::string_view utf8, std::size_t count);

}  // namespace druvo::text
