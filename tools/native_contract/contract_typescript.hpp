#pragma once
// The native contract as a TypeScript module: the program commands with the
// payload arguments the dispatcher decodes and the shapes of their answers,
// the service commands the permission set grants with the arguments the
// services read and what they answer, the events the shell emits with their payloads, and the
// fixed texts the native side refuses with. The user interface imports the
// module instead of typing the names and shapes itself.
#include <span>
#include <string>

#include "contract/wire_shapes.hpp"
#include "dispatch/command.hpp"
#include "permission_set.hpp"

namespace druvo {

// The shapes the contract writes out besides the command table and the
// permission set.
struct WireShapes {
  std::span<const WireRecord> records;
  std::span<const WireAlias> aliases;
  std::span<const ServiceShape> services;
  std::span<const ShellEvent> events;
};

// The shapes of contract/wire_shapes.hpp.
WireShapes native_wire_shapes();

std::string contract_typescript(std::span<const CommandSpec> commands, const PermissionSet& permissions,
                                const WireShapes& shapes);

}  // namespace druvo
