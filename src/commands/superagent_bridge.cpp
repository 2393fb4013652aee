// superagent_exec, superagent_storage_info. The dispatcher has checked
// `args` and `opts` before these run; this platform runs nothing.
#include "commands/handlers.hpp"

namespace druvo::commands {

CommandResult superagent_exec(const CommandArgs&, AppState&) {
  return make_error("Duvoviride is not supported on Windows yet");
}

CommandResult superagent_storage_info(const CommandArgs&, AppState&) {
  return make_error("Duvoviride storage info is not supported on Windows yet");
}

}  // namespace druvo::commands
