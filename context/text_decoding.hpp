#pragma once
// Decoding request paths of the asset server.
#include <string>
#include <string_view>

namespace druvo {

// Decodes every "%XX" (two hex digits) to its byte, then reads the result as
// UTF-8 with ill-formed sequences replaced by U+FFFD. A "%" not followed by
// two hex digits stays as it is.
std::string percent_decode_lossy(std::string_view text);

}  // namespace druvo
