#pragma once
// The git commands: status, branch creation and checkout (local.cpp), clone,
// pull and push (remote.cpp), and the probe of the git and GitHub command
// lines (tools.cpp).
#include "dispatch/command.hpp"

namespace druvo::commands {

CommandResult git_status(const CommandArgs& args, AppState& state);
CommandResult git_clone(const CommandArgs& args, AppState& state);
CommandResult git_create_branch(const CommandArgs& args, AppState& state);
CommandResult git_checkout(const CommandArgs& args, AppState& state);
CommandResult git_pull(const CommandArgs& args, AppState& state);
CommandResult git_push(const CommandArgs& args, AppState& state);
CommandResult git_detect_tools(const CommandArgs& args, AppState& state);

}  // namespace druvo::commands
