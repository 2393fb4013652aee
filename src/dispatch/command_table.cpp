// The 36 program commands: name, how each runs, its payload arguments in
// decoding order, and its body.
#include "commands/handlers.hpp"
#include "dispatch/command.hpp"

namespace druvo {

const std::vector<CommandSpec>& command_table() {
  using enum RunMode;
  using enum ArgType;
  namespace c = commands;
  static const std::vector<CommandSpec> table = {
      {"executor_ensure", Sync, {{"force", Bool, true}}, c::executor_ensure, true},
      {"config_get", Sync, {{"key", Text}}, c::config_get},
      {"config_set", Sync, {{"key", Text}, {"value", Any}}, c::config_set},
      {"get_device_identity", Sync, {}, c::get_device_identity},
      {"cli_detect", Sync, {}, c::cli_detect, true},

      {"git_status", Task, {{"path", Text}}, c::git_status},
      {"git_clone", Task, {{"url", Text}, {"path", Text}, {"branch", Text, true}}, c::git_clone},
      {"git_create_branch", Task, {{"path", Text}, {"branchName", Text}}, c::git_create_branch},
      {"git_checkout", Task, {{"path", Text}, {"branchName", Text}}, c::git_checkout},
      {"git_pull", Task, {{"path", Text}}, c::git_pull},
      {"git_push", Task, {{"path", Text}, {"remote", Text, true}, {"branch", Text, true}}, c::git_push},
      {"git_scan_repos", Blocking, {{"extraRoots", TextList, true}, {"maxRepos", U32, true}}, c::git_scan_repos},
      {"find_local_repo", Blocking, {{"slug", Text}, {"cloneUrl", Text, true}}, c::find_local_repo},
      {"git_detect_tools", Task, {}, c::git_detect_tools},
      {"read_obsidian_vault", Task, {{"path", Text}}, c::read_obsidian_vault},
      {"preview_open", Task, {{"url", Text}, {"title", Text, true}}, c::preview_open},
      {"open_folder_dialog", Task, {}, c::open_folder_dialog},

      {"cli_install", Task, {{"tool", Text}}, c::cli_install},
      {"cli_login", Task, {{"backend", Text}, {"command", Text}}, c::cli_login},
      {"start_agent", Task, {{"agentId", Text}, {"scriptPath", Text}}, c::start_agent},
      {"stop_agent", Task, {{"agentId", Text}}, c::stop_agent},
      {"list_running_agents", Task, {}, c::list_running_agents},
      {"stop_convex", Task, {}, c::stop_convex},
      {"convex_status", Task, {}, c::convex_status},
      {"superagent_status", Task, {}, c::superagent_status},
      {"superagent_install", Task, {}, nullptr, false, "Duvoviride install is not supported on Windows yet"},
      {"superagent_uninstall", Task, {}, nullptr, false, "Duvoviride uninstall is not supported on Windows yet"},
      {"superagent_reset", Task, {}, nullptr, false, "Duvoviride reset is not supported on Windows yet."},
      {"superagent_exec",
       Task,
       {{"args", TextList}, {"opts", ExecOpts, true}},
       nullptr,
       false,
       "Duvoviride is not supported on Windows yet"},
      {"superagent_storage_info", Task, {}, nullptr, false, "Duvoviride storage info is not supported on Windows yet"},
      {"skyvern_status", Task, {}, c::skyvern_status},
      {"skyvern_start", Task, {}, nullptr, false, "Skyvern start is not supported on Windows yet."},
      {"skyvern_stop", Task, {}, nullptr, false, "Skyvern stop is not supported on Windows yet."},
      {"skyvern_install",
       Task,
       {},
       nullptr,
       false,
       "Skyvern install is not supported on Windows yet (Docker Desktop required)."},
      {"skyvern_uninstall", Task, {}, nullptr, false, "Skyvern uninstall is not supported on Windows yet."},
      {"skyvern_install_docker", Task, {}, nullptr, false, "Auto-installing Docker is not supported on Windows yet."},
  };
  return table;
}

}  // namespace druvo
