/*
 * Repairs and trims UTF-8 with its own bit arithmetic and no ICU call. lossy validates byte by
 * byte and builds a new string, whereas trim decodes code points through decode_at, asks
 * is_white_space about them and returns a view into the caller's bytes, which must outlive it.
 */
#include "core/utf8_text.hpp"

#include <algorithm>

namespace druvo::utf8 {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point that starts at `i`, and its length.
std::uint32_t decode_at(std::string_view s, size_t i, size_t& len) {
  auto c = static_cast<unsigned char>(s[i]);
  std::uint32_t cp = c;
  len = 1;
  if (c >= 0xF0) {
    len = 4;
    cp = c & 0x07;
  } else if (c >= 0xE0) {
    len = 3;
    cp = c & 0x0F;
  } else if (c >= 0xC0) {
    len = 2;
    cp = c & 0x1F;
  }
  for (size_t k = 1; k < len; ++k) {
    if (i + k >= s.size() || !is_continuation(static_cast<unsigned char>(s[i + k]))) {
      len = 1;  // ill-formed: one byte that is no white space
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: E3 80 80 starts as 3, becomes 0xC0 and then 0x3000,
    // the ideographic space.
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  return cp;
}

}  // namespace

bool is_white_space(std::uint32_t cp) {
  if (cp >= 0x09 && cp <= 0x0D) return true;
  if (cp >= 0x2000 && cp <= 0x200A) return true;
  switch (cp) {
    case 0x20: case 0x85: case 0xA0: case 0x1680: case 0x2028:
    case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return false;
  }
}

std::string lossy(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    // The length of the sequence and the range its second byte must fall in.
    size_t len = 0;
    // Only the second byte ever needs a narrower range. A0 after E0 and 90 after F0 keep out
    // overlong forms, 9F after ED keeps out surrogates, and 8F after F4 keeps the value within
    // U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    }
    if (len == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    size_t good = 1;
    while (good < len && i + good < n) {
      auto cc = static_cast<unsigned char>(s[i + good]);
      bool ok = good == 1 ? (cc >= lo && cc <= hi) : is_continuation(cc);
      if (!ok) break;
      ++good;
    }
    // A byte that breaks the sequence is not consumed but read again as a possible start: E2 82 41
    // yields one U+FFFD for two bytes, then A.
    if (good == len) {
      out.append(s.substr(i, len));
    } else {
      out += kReplacement;
    }
    i += good;
  }
  return out;
}

std::string_view trim(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    size_t len = 1;
    std::uint32_t cp = decode_at(s, begin, len);
    if (!is_white_space(cp)) break;
    begin = std::min(begin + len, s.size());
  }
  size_t end = s.size();
  while (end > begin) {
    // Decoding has to begin at a lead byte, so the last byte is only a first guess. For "a"
    // followed by E3 80 80, start goes from 3 back to 1, and end then becomes 1.
    size_t start = end - 1;
    while (start > begin && is_continuation(static_cast<unsigned char>(s[start]))) --start;
    size_t len = 1;
    std::uint32_t cp = decode_at(s, start, len);
    if (!is_white_space(cp)) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

}  // namespace druvo::utf8
