#pragma once
// The command dispatcher: every program command the pages invoke arrives
// here by name. Five run on the calling thread; the rest become tasks.
#include <functional>
#include <string>
#include <string_view>

#include "dispatch/args.hpp"
#include "dispatch/command.hpp"
#include "dispatch/runtime.hpp"

namespace druvo {

// Answers an invocation exactly once.
using Responder = std::function<void(CommandResult)>;

struct Invocation {
  std::string name;  // exactly as the page sent it
  Payload payload;
  Responder respond;
};

// The rejection of a name that no command has.
std::string unknown_command_text(std::string_view name);

// The command called exactly `name`, or null. Allocates nothing.
const CommandSpec* find_command(std::string_view name);

class Dispatcher {
 public:
  Dispatcher(AppState& state, TaskRuntime& runtime) : state_(state), runtime_(runtime) {}

  // Whether the invocation was taken. Taken: the responder has answered
  // (synchronous commands) or will answer (tasks). Not taken: the name is
  // no program command and the responder has not been called.
  bool invoke_handler(Invocation& invocation);

  // invoke_handler, answering "Command <name> not found" itself when the
  // name is not taken.
  void dispatch(Invocation invocation);

  // `dispatch` for a caller that must not wait, such as an event loop:
  // a synchronous command that may block runs on the blocking pool and
  // answers from there.
  void dispatch_without_waiting(Invocation invocation);

 private:
  AppState& state_;
  TaskRuntime& runtime_;
};

// Decodes and runs one command on the calling thread. Exceptions that a
// command body lets escape become its error text.
CommandResult run_command(const CommandSpec& spec, const Payload& payload, AppState& state);

}  // namespace druvo
