// cli_detect, cli_install, cli_login.
#include "commands/tools/cli_detect.hpp"
#include "commands/tools/cli_setup.hpp"
#include "commands/tools/handlers.hpp"
#include "commands/tools/tool_home.hpp"

namespace druvo::commands {

// The tools' home is looked up anew on each call, so a changed home folder counts at the next
// detection.
CommandResult cli_detect(const CommandArgs&, AppState&) { return cli::detect_all(tools_home(), cli::ProbeLimits{}); }

CommandResult cli_install(const CommandArgs& args, AppState&) {
  // Blocks until the installer has ended; success answers with its message as a JSON string,
  // failure passes the error on unchanged.
  auto r = cli::install_tool(args.text("tool"));
  if (!r) return std::move(r).take_error();
  return Json(*r);
}

CommandResult cli_login(const CommandArgs& args, AppState&) {
  auto r = cli::open_login_terminal(args.text("backend"), args.text("command"));
  if (!r) return std::move(r).take_error();
  return Json(*r);
}

}  // namespace druvo::commands
