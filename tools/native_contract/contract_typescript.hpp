#pragma once
// The native contract as a TypeScript module: the program commands with the
// payload arguments the dispatcher decodes, the service commands the
// permission set grants, and the fixed texts the native side refuses with.
// The user interface imports the module instead of typing the names itself.
#include <span>
#include <string>

#include "dispatch/command.hpp"
#include "permission_set.hpp"

namespace druvo {

std::string contract_typescript(std::span<const CommandSpec> commands, const PermissionSet& permissions);

}  // namespace druvo
