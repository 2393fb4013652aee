// Not written yet: each command answers that it is not built.
#include "commands/handlers.hpp"

namespace druvo::commands {

CommandResult git_status(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult git_clone(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult git_create_branch(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult git_checkout(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult git_pull(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult git_push(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult git_detect_tools(const CommandArgs& args, AppState&) { return not_built(args); }

}  // namespace druvo::commands
