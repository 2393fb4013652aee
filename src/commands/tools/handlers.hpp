#pragma once
// The coding command-line tools: detection, install and sign-in (cli.cpp).
#include "dispatch/command.hpp"

namespace druvo::commands {

CommandResult cli_detect(const CommandArgs& args, AppState& state);
CommandResult cli_install(const CommandArgs& args, AppState& state);
CommandResult cli_login(const CommandArgs& args, AppState& state);

}  // namespace druvo::commands
