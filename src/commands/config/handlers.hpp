#pragma once
// The configuration store commands and the device identity (config.cpp).
#include "dispatch/command.hpp"

namespace druvo::commands {

CommandResult config_get(const CommandArgs& args, AppState& state);
CommandResult config_set(const CommandArgs& args, AppState& state);
CommandResult get_device_identity(const CommandArgs& args, AppState& state);

}  // namespace druvo::commands
