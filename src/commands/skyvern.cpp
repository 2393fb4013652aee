// Not written yet: each command answers that it is not built.
#include "commands/handlers.hpp"

namespace druvo::commands {

CommandResult skyvern_status(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult skyvern_start(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult skyvern_stop(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult skyvern_install(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult skyvern_uninstall(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult skyvern_install_docker(const CommandArgs& args, AppState&) { return not_built(args); }

}  // namespace druvo::commands
