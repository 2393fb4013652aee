// The 36 program commands: name, how each runs, its payload arguments in
// decoding order, the shape of its answer where the pages rely on one, and
// its body.
#include "commands/agents/handlers.hpp"
#include "commands/config/handlers.hpp"
#include "commands/git/handlers.hpp"
#include "commands/local/handlers.hpp"
#include "commands/repos/handlers.hpp"
#include "commands/shell/handlers.hpp"
#include "commands/tools/handlers.hpp"
#include "commands/vault/handlers.hpp"
#include "dispatch/command.hpp"

namespace druvo {

// Builds the table on the first call and returns the same one afterwards; C++ guards the
// initialisation of a local static, so first calls from several threads build it once.
// find_command scans it from the top by exact name, so a second entry with the same name would not
// be reached. It also turns away names shorter than 8 or longer than 23 bytes before looking:
// git_pull and git_push sit at the lower bound and superagent_storage_info at the upper one, so a
// new name outside that range needs the bounds changed with it.
const std::vector<CommandSpec>& command_table() {
  using enum RunMode;
  using enum ArgType;
  namespace c = commands;
  // Each entry needs a handler or a refusal: run_command answers the refusal text if there is one
  // and otherwise calls handler, which is null by default. The order inside args is the decoding
  // order, so git_clone reports a missing url before a missing path. Refusing commands have their
  // arguments decoded too: superagent_exec without args gets the missing-key text, not its
  // refusal. may_block is what lets dispatch_without_waiting move executor_ensure and cli_detect
  // off the calling thread. Designated initialisers must follow the member order of CommandSpec,
  // or the table does not compile.
  static const std::vector<CommandSpec> table = {
      {.name = "executor_ensure",
       .mode = Sync,
       .args = {{.key = "force", .type = Bool, .optional = true}},
       .handler = c::executor_ensure,
       .may_block = true},
      {.name = "config_get", .mode = Sync, .args = {{.key = "key", .type = Text}}, .handler = c::config_get},
      {.name = "config_set",
       .mode = Sync,
       .args = {{.key = "key", .type = Text}, {.key = "value", .type = Any}},
       .handler = c::config_set},
      {.name = "get_device_identity", .mode = Sync, .result = "DeviceIdentity", .handler = c::get_device_identity},
      {.name = "cli_detect", .mode = Sync, .result = "CliDetectResult", .handler = c::cli_detect, .may_block = true},

      {.name = "git_status",
       .mode = Task,
       .args = {{.key = "path", .type = Text}},
       .result = "RepoStatus",
       .handler = c::git_status},
      {.name = "git_clone",
       .mode = Task,
       .args = {{.key = "url", .type = Text},
                {.key = "path", .type = Text},
                {.key = "branch", .type = Text, .optional = true}},
       .result = "CloneResult",
       .handler = c::git_clone},
      {.name = "git_create_branch",
       .mode = Task,
       .args = {{.key = "path", .type = Text}, {.key = "branchName", .type = Text}},
       .result = "string",
       .handler = c::git_create_branch},
      {.name = "git_checkout",
       .mode = Task,
       .args = {{.key = "path", .type = Text}, {.key = "branchName", .type = Text}},
       .handler = c::git_checkout},
      {.name = "git_pull", .mode = Task, .args = {{.key = "path", .type = Text}}, .handler = c::git_pull},
      {.name = "git_push",
       .mode = Task,
       .args = {{.key = "path", .type = Text},
                {.key = "remote", .type = Text, .optional = true},
                {.key = "branch", .type = Text, .optional = true}},
       .handler = c::git_push},
      {.name = "git_scan_repos",
       .mode = Blocking,
       .args = {{.key = "extraRoots", .type = TextList, .optional = true},
                {.key = "maxRepos", .type = U32, .optional = true}},
       .result = "ScannedRepo[]",
       .handler = c::git_scan_repos},
      {.name = "find_local_repo",
       .mode = Blocking,
       .args = {{.key = "slug", .type = Text}, {.key = "cloneUrl", .type = Text, .optional = true}},
       .result = "LocalRepoMatch",
       .handler = c::find_local_repo},
      {.name = "git_detect_tools", .mode = Task, .handler = c::git_detect_tools},
      {.name = "read_obsidian_vault",
       .mode = Task,
       .args = {{.key = "path", .type = Text}},
       .result = "ObsidianNote[]",
       .handler = c::read_obsidian_vault},
      {.name = "preview_open",
       .mode = Task,
       .args = {{.key = "url", .type = Text}, {.key = "title", .type = Text, .optional = true}},
       .handler = c::preview_open},
      {.name = "open_folder_dialog", .mode = Task, .result = "string | null", .handler = c::open_folder_dialog},

      {.name = "cli_install", .mode = Task, .args = {{.key = "tool", .type = Text}}, .handler = c::cli_install},
      {.name = "cli_login",
       .mode = Task,
       .args = {{.key = "backend", .type = Text}, {.key = "command", .type = Text}},
       .handler = c::cli_login},
      {.name = "start_agent",
       .mode = Task,
       .args = {{.key = "agentId", .type = Text}, {.key = "scriptPath", .type = Text}},
       .handler = c::start_agent},
      {.name = "stop_agent", .mode = Task, .args = {{.key = "agentId", .type = Text}}, .handler = c::stop_agent},
      {.name = "list_running_agents", .mode = Task, .handler = c::list_running_agents},
      {.name = "stop_convex", .mode = Task, .handler = c::stop_convex},
      {.name = "convex_status", .mode = Task, .handler = c::convex_status},
      {.name = "superagent_status", .mode = Task, .result = "SuperagentStatus", .handler = c::superagent_status},
      {.name = "superagent_install", .mode = Task, .refusal = "Duvoviride install is not supported on Windows yet"},
      {.name = "superagent_uninstall", .mode = Task, .refusal = "Duvoviride uninstall is not supported on Windows yet"},
      {.name = "superagent_reset", .mode = Task, .refusal = "Duvoviride reset is not supported on Windows yet."},
      {.name = "superagent_exec",
       .mode = Task,
       .args = {{.key = "args", .type = TextList}, {.key = "opts", .type = ExecOpts, .optional = true}},
       .refusal = "Duvoviride is not supported on Windows yet"},
      {.name = "superagent_storage_info",
       .mode = Task,
       .refusal = "Duvoviride storage info is not supported on Windows yet"},
      {.name = "skyvern_status", .mode = Task, .handler = c::skyvern_status},
      {.name = "skyvern_start", .mode = Task, .refusal = "Skyvern start is not supported on Windows yet."},
      {.name = "skyvern_stop", .mode = Task, .refusal = "Skyvern stop is not supported on Windows yet."},
      {.name = "skyvern_install",
       .mode = Task,
       .refusal = "Skyvern install is not supported on Windows yet (Docker Desktop required)."},
      {.name = "skyvern_uninstall", .mode = Task, .refusal = "Skyvern uninstall is not supported on Windows yet."},
      {.name = "skyvern_install_docker",
       .mode = Task,
       .refusal = "Auto-installing Docker is not supported on Windows yet."},
  };
  // Callers keep pointers into this vector: find_command returns the address of an entry, and the
  // jobs that Dispatcher hands to the runtime carry it until they run. That works because the
  // vector is const and never grows, so returning it by value would leave those pointers dangling.
  // The names, keys and refusal texts are views of string literals, which last as long as the
  // program; a text built at run time would need storage that lives as long.
  return table;
}

}  // namespace druvo
