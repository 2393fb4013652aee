#pragma once
// The local services' commands: the executor's ensure (executor.cpp) and
// the local back end's probe and stop (convex.cpp).
#include "dispatch/command.hpp"

namespace druvo::commands {

CommandResult executor_ensure(const CommandArgs& args, AppState& state);
CommandResult stop_convex(const CommandArgs& args, AppState& state);
CommandResult convex_status(const CommandArgs& args, AppState& state);

}  // namespace druvo::commands
