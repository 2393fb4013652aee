// Repository discovery and the lookup of one local clone.
#include "commands/repos/handlers.hpp"
#include "commands/repos/lookup.hpp"
#include "commands/repos/scan.hpp"

namespace druvo::commands {

CommandResult git_scan_repos(const CommandArgs& args, AppState&) {
  auto repos =
      scan::run_repo_scan(args.text_list("extraRoots"), args.opt_u32("maxRepos"), scan::ScanEnvironment::current());
  if (!repos) return std::move(repos).take_error();
  return scan::to_json(*repos);
}

CommandResult find_local_repo(const CommandArgs& args, AppState&) {
  auto found = scan::find_local_repo_in(args.text("slug"), args.opt_text("cloneUrl"), scan::ScanEnvironment::current());
  if (!found) return std::move(found).take_error();
  return *found;
}

}  // namespace druvo::commands
