// Not written yet: each command answers that it is not built.
#include "commands/handlers.hpp"

namespace druvo::commands {

CommandResult executor_ensure(const CommandArgs& args, AppState&) { return not_built(args); }

}  // namespace druvo::commands
