#include "shell_scope.hpp"

#include <string>

namespace druvo {
namespace {

bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// ^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+ read in one pass: a scheme
// prefix, a word character, then one more character that ends no line.
// (A backtracking regular expression recursed once per character and ran
// out of stack on a long address.)
bool matches_open_pattern(std::string_view target) {
  for (std::string_view prefix : {"mailto:", "tel:", "http://", "https://"}) {
    if (target.substr(0, prefix.size()) != prefix) continue;
    size_t at = prefix.size();
    return target.size() > at + 1 && is_word_char(target[at]) && target[at + 1] != '\n' && target[at + 1] != '\r';
  }
  return false;
}

}  // namespace

Result<void> check_shell_open_target(std::string_view target) {
  if (matches_open_pattern(target)) return {};
  return make_error(ErrorCode::refused, "not allowed to open this target: only web, mail and telephone links open: " +
                                            std::string(target.substr(0, 200)));
}

Result<void> check_shell_program(std::string_view program) {
  return make_error(ErrorCode::refused, "program not allowed on the configured shell scope: " + std::string(program));
}

}  // namespace druvo
