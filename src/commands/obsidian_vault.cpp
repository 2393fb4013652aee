// Reading an Obsidian vault.
#include "commands/handlers.hpp"
#include "commands/vault_reader.hpp"

namespace druvo::commands {

CommandResult read_obsidian_vault(const CommandArgs& args, AppState&) { return vault::read_vault(args.text("path")); }

}  // namespace druvo::commands
