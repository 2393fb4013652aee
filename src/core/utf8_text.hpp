#pragma once
// UTF-8 text as programs and files hand it to us: lossy decoding (each
// ill-formed sequence becomes U+FFFD) and trimming of Unicode white space.
#include <cstdint>
#include <string>
#include <string_view>

namespace druvo::utf8 {

// Whether the code point has the Unicode White_Space property.
bool is_white_space(std::uint32_t code_point);

// `bytes` as valid UTF-8: every maximal ill-formed subsequence is replaced
// by U+FFFD, the way WHATWG decoders do it.
std::string lossy(std::string_view bytes);

// `text` without Unicode white space at either end (ill-formed bytes count
// as other characters).
std::string_view trim(std::string_view text);

}  // namespace druvo::utf8
