#include "shell_scope.hpp"

#include <regex>
#include <string>

namespace druvo {

Result<void> check_shell_open_target(std::string_view target) {
  static const std::regex kOpenPattern(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
  if (std::regex_search(target.begin(), target.end(), kOpenPattern)) return {};
  return make_error("not allowed to open this target: only web, mail and telephone links open: " +
                    std::string(target));
}

Result<void> check_shell_program(std::string_view program) {
  return make_error("program not allowed on the configured shell scope: " + std::string(program));
}

}  // namespace druvo
