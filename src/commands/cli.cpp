// Not written yet: each command answers that it is not built.
#include "commands/handlers.hpp"

namespace druvo::commands {

CommandResult cli_detect(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult cli_install(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult cli_login(const CommandArgs& args, AppState&) { return not_built(args); }

}  // namespace druvo::commands
