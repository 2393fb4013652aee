// Not written yet: each command answers that it is not built.
#include "commands/handlers.hpp"

namespace druvo::commands {

CommandResult git_scan_repos(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult find_local_repo(const CommandArgs& args, AppState&) { return not_built(args); }

}  // namespace druvo::commands
