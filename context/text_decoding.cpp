/*
 * Decodes to raw bytes before reading UTF-8, because one character may span several escapes, as
 * "%C3%A9" does; it makes a single pass, so "%2541" becomes "%41" and stays so.
 */
#include "text_decoding.hpp"

#include "core/unicode_text.hpp"

namespace druvo {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percent_decode_lossy(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = hex_value(text[i + 1]), lo = hex_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        bytes.push_back(static_cast<char>(hi * 16 + lo));
        // The loop's own increment steps over the third character.
        i += 2;
        continue;
      }
    }
    bytes.push_back(text[i]);
  }
  return text::utf8_lossy(bytes);
}

}  // namespace druvo
