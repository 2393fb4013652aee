/*
 * Wraps ICU for case, character classes and lossy decoding, and builds trimming and prefix cutting
 * on one cursor step. next_code_point reads a code point and advances the caller's byte offset, so
 * trim_start, trim and first_code_points walk text without cutting a sequence in half. Those three
 * return views into the caller's bytes, which must outlive the result. is_valid_utf8 does its own
 * bit checks and makes no ICU call.
 */
#include "core/unicode_text.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace druvo::text {

std::string to_lower(std::string_view utf8) {
  bool ascii = true;
  for (unsigned char c : utf8) {
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) {
    std::string out(utf8);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  }
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  u.toLower(icu::Locale::getRoot());
  std::string out;
  u.toUTF8String(out);
  return out;
}

std::string utf8_lossy(std::string_view bytes) {
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto length = static_cast<int32_t>(bytes.size());
  std::string out;
  out.reserve(bytes.size());
  int32_t i = 0;
  while (i < length) {
    int32_t start = i;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    // U8_NEXT has already moved i past the ill-formed bytes, so each failed step adds one U+FFFD:
    // E2 82 followed by 41 gives one replacement and then A.
    if (c < 0) {
      out += "\xEF\xBF\xBD";
    } else {
      out.append(bytes.substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
    }
  }
  return out;
}

bool is_valid_utf8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The bit masks alone let through values that UTF-8 forbids: C0 80 decodes to 0 in two bytes,
    // which is overlong, and ED A0 80 decodes to 0xD800, a surrogate.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += len;
  }
  return true;
}

bool is_white_space(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; }

bool is_alphabetic(char32_t c) { return u_isUAlphabetic(static_cast<UChar32>(c)) != 0; }

bool is_numeric(char32_t c) {
  switch (u_charType(static_cast<UChar32>(c))) {
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER:
      return true;
    default:
      return false;
  }
}

char32_t next_code_point(std::string_view utf8, std::size_t& i) {
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  auto at = static_cast<int32_t>(i);
  UChar32 c;
  // The macro reads the byte at the offset before any bounds check, so i must be below the size on
  // entry; the loops here test that first.
  U8_NEXT(s, at, static_cast<int32_t>(utf8.size()), c);
  i = static_cast<std::size_t>(at);
  return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

std::string_view trim_start(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t next = i;
    if (!is_white_space(next_code_point(utf8, next))) break;
    i = next;
  }
  return utf8.substr(i);
}

std::string_view trim(std::string_view utf8) {
  utf8 = trim_start(utf8);
  // Walk forward, remembering where the last non-space code point ended.
  std::size_t end = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = next_code_point(utf8, i);
    // end moves only past a non-space, so inner spaces stay: over "a b " it goes 1, 1, 3, 3 and
    // the result is "a b".
    if (!is_white_space(c)) end = i;
  }
  return utf8.substr(0, end);
}

bool is_blank(std::string_view utf8) { return trim_start(utf8).empty(); }

std::string_view first_code_points(std::string_view utf8, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < utf8.size(); ++n) next_code_point(utf8, i);
  return utf8.substr(0, i);
}

}  // namespace druvo::text
