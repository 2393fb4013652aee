#pragma once
// Agent scripts (agent.cpp), and the status of Duvoviride (superagent.cpp)
// and Skyvern (skyvern.cpp). Their commands that always refuse are fixed
// texts of the command table, answered by the dispatcher.
#include "dispatch/command.hpp"

namespace druvo::commands {

CommandResult start_agent(const CommandArgs& args, AppState& state);
CommandResult stop_agent(const CommandArgs& args, AppState& state);
CommandResult list_running_agents(const CommandArgs& args, AppState& state);
CommandResult superagent_status(const CommandArgs& args, AppState& state);
CommandResult skyvern_status(const CommandArgs& args, AppState& state);

}  // namespace druvo::commands
