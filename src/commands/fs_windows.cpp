// Not written yet: each command answers that it is not built.
#include "commands/handlers.hpp"

namespace druvo::commands {

CommandResult preview_open(const CommandArgs& args, AppState&) { return not_built(args); }
CommandResult open_folder_dialog(const CommandArgs& args, AppState&) { return not_built(args); }

}  // namespace druvo::commands
