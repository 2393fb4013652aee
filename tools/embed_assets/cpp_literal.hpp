#pragma once
// Writing bytes into generated C++ source as string literals.
#include <string>
#include <string_view>

namespace embed_assets {

// `bytes` as a sequence of adjacent string literals, one per line, each line
// starting with `indent`. Printable ASCII stays as it is; every other byte
// (and \ " ?) becomes a three-digit octal escape, which never runs into the
// character after it.
std::string cpp_string_literal(std::string_view bytes, std::string_view indent);

// A string literal for short text on one line.
std::string cpp_quoted(std::string_view text);

}  // namespace embed_assets
