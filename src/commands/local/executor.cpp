// executor_ensure: one ensure of the local executor, then what it answers now.
#include "commands/local/handlers.hpp"
#include "executor/supervision.hpp"

namespace druvo::commands {

CommandResult executor_ensure(const CommandArgs& args, AppState& state) {
  return Json(executor::default_supervisor().ensure_and_report(state, args.boolean("force", false)));
}

}  // namespace druvo::commands
