#pragma once
// What the shell service may open or run for a page. The compiled
// configuration gives the service no settings and the permission set no
// scope, so only web, mail and telephone links open and no program runs.
#include <string_view>

#include "core/result.hpp"

namespace druvo {

// Passes a target that matches ^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+
// and refuses everything else (file paths, file:, javascript:, ...).
Result<void> check_shell_open_target(std::string_view target);

// The program scope is empty: every program is refused with
// "program not allowed on the configured shell scope: <program>".
Result<void> check_shell_program(std::string_view program);

}  // namespace druvo
