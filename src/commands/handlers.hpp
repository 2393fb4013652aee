#pragma once
// The bodies of the program commands, one family per source file:
//   executor_command.cpp   executor_ensure
//   commands/config.cpp    config_get, config_set, get_device_identity
//   commands/git.cpp       git_status, git_create_branch, git_checkout
//   commands/git_remote.cpp git_clone, git_pull, git_push
//   commands/git_tools.cpp git_detect_tools
//   commands/git_scan.cpp  git_scan_repos, find_local_repo
//   commands/obsidian_vault.cpp  read_obsidian_vault
//   commands/preview_windows.cpp preview_open, open_folder_dialog
//   commands/cli.cpp       cli_detect, cli_install, cli_login
//   commands/agent.cpp     start_agent, stop_agent, list_running_agents
//   commands/convex.cpp    stop_convex, convex_status
//   commands/superagent.cpp superagent_status
//   commands/skyvern.cpp   skyvern_status
// The superagent and Skyvern commands that always refuse are fixed texts of
// the command table (command_table.cpp), answered by the dispatcher.
#include "dispatch/command.hpp"

namespace druvo::commands {

#define DRUVO_COMMAND(name) CommandResult name(const CommandArgs& args, AppState& state)

DRUVO_COMMAND(executor_ensure);

DRUVO_COMMAND(config_get);
DRUVO_COMMAND(config_set);
DRUVO_COMMAND(get_device_identity);

DRUVO_COMMAND(git_status);
DRUVO_COMMAND(git_clone);
DRUVO_COMMAND(git_create_branch);
DRUVO_COMMAND(git_checkout);
DRUVO_COMMAND(git_pull);
DRUVO_COMMAND(git_push);
DRUVO_COMMAND(git_detect_tools);
DRUVO_COMMAND(git_scan_repos);
DRUVO_COMMAND(find_local_repo);
DRUVO_COMMAND(read_obsidian_vault);
DRUVO_COMMAND(preview_open);
DRUVO_COMMAND(open_folder_dialog);

DRUVO_COMMAND(cli_detect);
DRUVO_COMMAND(cli_install);
DRUVO_COMMAND(cli_login);
DRUVO_COMMAND(start_agent);
DRUVO_COMMAND(stop_agent);
DRUVO_COMMAND(list_running_agents);
DRUVO_COMMAND(stop_convex);
DRUVO_COMMAND(convex_status);
DRUVO_COMMAND(superagent_status);
DRUVO_COMMAND(skyvern_status);

#undef DRUVO_COMMAND

}  // namespace druvo::commands
