#pragma once
// The shell's windows at the pages' disposal: loopback previews and the
// folder picker (preview_windows.cpp).
#include "dispatch/command.hpp"

namespace druvo::commands {

CommandResult preview_open(const CommandArgs& args, AppState& state);
CommandResult open_folder_dialog(const CommandArgs& args, AppState& state);

}  // namespace druvo::commands
