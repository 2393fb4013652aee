// Not written yet: each command answers that it is not built.
#include "commands/handlers.hpp"

namespace druvo::commands {

CommandResult stop_convex(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult convex_status(const CommandArgs& args, AppState&) { return not_built(args); }

}  // namespace druvo::commands
