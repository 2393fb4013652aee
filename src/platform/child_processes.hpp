#pragma once
// The processes this one started, as the system shows them now, and the
// memory of their own that they hold. Any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.hpp"

namespace druvo::platform {

// What the system's status of a process says of it.
struct ProcessStatus {
  std::string name;  // the short name of its program
  char state = '?';  // 'R', 'S', … and 'Z' for one that ended, not yet reaped
  ProcessId parent = 0;
  // Its anonymous memory in RAM (heaps, not files or shared memory), in
  // KiB; none when the status does not say (a kernel thread).
  std::optional<std::uint64_t> private_kib;
};

// Reads the text of /proc/<pid>/status; none when it names no process.
std::optional<ProcessStatus> parse_process_status(std::string_view text);

// The status of process `pid`; none once it has gone.
std::optional<ProcessStatus> process_status(ProcessId pid);

// The children of this process (of any of its threads) that have not ended.
std::vector<ProcessId> running_children();

}  // namespace druvo::platform
