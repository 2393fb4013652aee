#pragma once
// Byte-to-text conversions of the asset server.
#include <string>
#include <string_view>

namespace druvo {

// `bytes` as valid UTF-8: every ill-formed sequence (its maximal subpart)
// becomes U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// Decodes every "%XX" (two hex digits) to its byte, then reads the result as
// UTF-8 with ill-formed sequences replaced. A "%" not followed by two hex
// digits stays as it is.
std::string percent_decode_lossy(std::string_view text);

}  // namespace druvo
