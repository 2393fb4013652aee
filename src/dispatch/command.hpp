#pragma once
// One program command: its exact name, how it runs, the payload arguments it
// decodes (in order), the shape of its answer, and the function that answers
// it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"

namespace druvo {

struct AppState;

enum class RunMode {
  Sync,      // on the calling thread, answered before the dispatcher returns
  Task,      // on the runtime's workers
  Blocking,  // on the runtime's blocking pool (long file-system walks)
};

enum class ArgType { Text, Bool, U32, TextList, Any, ExecOpts };

struct ArgSpec {
  std::string_view key;
  ArgType type;
  bool optional = false;
};

// Arguments after decoding: every required key is present and of its type;
// an optional argument that was missing or null is absent.
class CommandArgs {
 public:
  CommandArgs(std::string_view command, Json values) : command_(command), values_(std::move(values)) {}

  std::string_view command() const { return command_; }
  bool has(std::string_view key) const { return values_.contains(key); }

  const std::string& text(std::string_view key) const;
  std::optional<std::string> opt_text(std::string_view key) const;
  bool boolean(std::string_view key, bool fallback = false) const;
  std::optional<std::uint32_t> opt_u32(std::string_view key) const;
  std::vector<std::string> text_list(std::string_view key) const;  // empty when absent
  const Json& json(std::string_view key) const;                    // null when absent

 private:
  std::string_view command_;
  Json values_;
};

using Handler = CommandResult (*)(const CommandArgs&, AppState&);

struct CommandSpec {
  std::string_view name;
  RunMode mode;
  std::vector<ArgSpec> args = {};
  // The TypeScript type of the answer (a record of contract/wire_shapes.hpp
  // or a plain type) for the user interface's contract.
  std::string_view result = "unknown";
  Handler handler = nullptr;  // none for a command that always refuses
  // A synchronous command that can hold its thread for seconds (probes,
  // restarts, child programs): a caller on an event loop hands it to a
  // thread that may block, and answers when it is done.
  bool may_block = false;
  // A command that always refuses: after its arguments are decoded it
  // answers this text (and has no handler of its own).
  std::string_view refusal = {};
};

// The command table, every program command once.
const std::vector<CommandSpec>& command_table();

// The answer of a command whose body has not been written yet.
CommandResult not_built(const CommandArgs& args);

}  // namespace druvo
