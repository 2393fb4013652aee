// Reading an Obsidian vault.
#include "commands/vault/handlers.hpp"
#include "commands/vault/reader.hpp"

namespace druvo::commands {

CommandResult read_obsidian_vault(const CommandArgs& args, AppState&) { return vault::read_vault(args.text("path")); }

}  // namespace druvo::commands
