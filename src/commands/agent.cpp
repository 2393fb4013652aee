// Not written yet: each command answers that it is not built.
#include "commands/handlers.hpp"

namespace druvo::commands {

CommandResult start_agent(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult stop_agent(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult list_running_agents(const CommandArgs& args, AppState&) { return not_built(args); }

}  // namespace druvo::commands
