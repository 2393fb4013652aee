// Not written yet: each command answers that it is not built.
#include "commands/handlers.hpp"

namespace druvo::commands {

CommandResult superagent_status(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult superagent_install(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult superagent_uninstall(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult superagent_reset(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult superagent_storage_info(const CommandArgs& args, AppState&) { return not_built(args); }

}  // namespace druvo::commands
