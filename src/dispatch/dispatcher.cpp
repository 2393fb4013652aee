/*
 * Finds a command by name, decodes its arguments and answers through the invocation's responder.
 * Known commands end in run_command, either on the calling thread or in a runtime job; dispatch
 * adds the answer for unknown names, and dispatch_without_waiting moves slow synchronous commands
 * to the blocking pool. Jobs hold a reference to the state, which must outlive them.
 */
#include "dispatch/dispatcher.hpp"

#include <memory>

#include "core/command_boundary.hpp"

namespace druvo {

std::string unknown_command_text(std::string_view name) { return "Command " + std::string(name) + " not found"; }

const CommandSpec* find_command(std::string_view name) {
  // Program command names are 8 to 23 bytes long; anything else is no
  // command without looking further.
  if (name.size() < 8 || name.size() > 23) return nullptr;
  for (const CommandSpec& spec : command_table()) {
    if (spec.name.size() == name.size() && spec.name == name) return &spec;
  }
  return nullptr;
}

CommandResult run_command(const CommandSpec& spec, const Payload& payload, AppState& state) {
  auto args = decode_args(spec.name, spec.args, payload);
  if (!args) return std::move(args).take_error();
  // Decoding comes first, so bad arguments win over the refusal. Returning here keeps the null
  // handler of a refusing command from being called.
  if (!spec.refusal.empty()) return make_error(ErrorCode::refused, std::string(spec.refusal));
  return answer_or_failure("command " + std::string(spec.name), [&] { return spec.handler(*args, state); });
}

bool Dispatcher::invoke_handler(Invocation& inv) {
  const CommandSpec* spec = find_command(inv.name);
  if (spec == nullptr) return false;
  if (spec->mode == RunMode::Sync) {
    inv.respond(run_command(*spec, inv.payload, state_));
    return true;
  }
  // Payload and responder leave inv here, so the caller must not use them after true. For an
  // unknown name nothing has moved, and dispatch can still respond through inv.
  auto job = [spec, &state = state_, payload = std::move(inv.payload), respond = std::move(inv.respond)]() {
    respond(run_command(*spec, payload, state));
  };
  if (spec->mode == RunMode::Blocking) {
    runtime_.spawn_blocking(std::move(job));
  } else {
    runtime_.spawn(std::move(job));
  }
  return true;
}

void Dispatcher::dispatch(Invocation inv) {
  if (!invoke_handler(inv)) inv.respond(make_error(ErrorCode::not_found, unknown_command_text(inv.name)));
}

void Dispatcher::dispatch_without_waiting(Invocation inv) {
  const CommandSpec* spec = find_command(inv.name);
  if (spec == nullptr || !spec->may_block) return dispatch(std::move(inv));
  runtime_.spawn_blocking([spec, &state = state_, payload = std::move(inv.payload), respond = std::move(inv.respond)] {
    respond(run_command(*spec, payload, state));
  });
}

}  // namespace druvo
