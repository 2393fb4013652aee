/*
 * Escapes bytes one at a time into quoted C++ text, either on a single line or split into adjacent
 * literals that the compiler joins again.
 */
#include "cpp_literal.hpp"

namespace embed_assets {
namespace {

void append_byte(std::string& out, unsigned char c) {
  if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"' && c != '?') {
    out.push_back(static_cast<char>(c));
    return;
  }
  out.push_back('\\');
  out.push_back(static_cast<char>('0' + ((c >> 6) & 7)));
  out.push_back(static_cast<char>('0' + ((c >> 3) & 7)));
  out.push_back(static_cast<char>('0' + (c & 7)));
}

}  // namespace

std::string cpp_string_literal(std::string_view bytes, std::string_view indent) {
  constexpr std::size_t kLineChars = 160;
  std::string out;
  out.reserve(bytes.size() * 3 + 16);
  out.append(indent).push_back('"');
  std::size_t line_start = out.size();
  for (unsigned char c : bytes) {
    // The length is checked before a whole byte is written, so an escape is never split: a line at
    // 159 characters can still take four more and end at 163.
    if (out.size() - line_start >= kLineChars) {
      out.append("\"\n").append(indent).push_back('"');
      line_start = out.size();
    }
    append_byte(out, c);
  }
  out.push_back('"');
  return out;
}

std::string cpp_quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) append_byte(out, c);
  out.push_back('"');
  return out;
}

}  // namespace embed_assets
