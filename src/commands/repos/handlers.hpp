#pragma once
// Repository discovery and the lookup of one local clone (discovery.cpp).
#include "dispatch/command.hpp"

namespace druvo::commands {

CommandResult git_scan_repos(const CommandArgs& args, AppState& state);
CommandResult find_local_repo(const CommandArgs& args, AppState& state);

}  // namespace druvo::commands
