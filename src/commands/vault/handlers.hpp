#pragma once
// Reading an Obsidian vault (obsidian_vault.cpp).
#include "dispatch/command.hpp"

namespace druvo::commands {

CommandResult read_obsidian_vault(const CommandArgs& args, AppState& state);

}  // namespace druvo::commands
