#pragma once
// Starting one process of the local executor companion: its program beside
// our own, its working folder, its environment (back-end address, secret,
// client id and device name, tuning values, the search path for the coding
// tools, the browser folders) and its two log files.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/result.hpp"
#include "platform/process.hpp"

namespace druvo::executor {

inline constexpr const char* kExecutorProgramName = "druvo-executor";

// The back-end address when the config file names none.
std::string default_convex_url();

struct LaunchOptions {
  // The program to start; none: `druvo-executor` in the folder of this
  // process's own program.
  std::optional<std::filesystem::path> program;
  // Where the browser bundle `pw` is looked for; none: the folder of this
  // process's own program (the application's resources lie beside it).
  std::optional<std::filesystem::path> resource_folder;
};

// What a start is made of, decided before the process is created.
struct LaunchPlan {
  std::filesystem::path program;
  std::filesystem::path working_folder;
  std::map<std::string, std::string> env;  // the child's whole environment
  platform::Stream out;
  platform::Stream err;
};

// `druvo-executor` beside this process's program, or "Can't find exe
// path: <system text>" / "Can't find exe dir".
Result<std::filesystem::path> program_beside_executable();

// The executor's PATH: the existing entries (split at ':', empty ones
// dropped), then the fixed tool folders (those under the home folder only
// when there is one), then the node version folders; the first occurrence
// of each entry kept, joined with ':'.
std::string build_executor_path(const std::optional<std::string>& existing,
                                const std::optional<std::filesystem::path>& home,
                                const std::vector<std::filesystem::path>& node_version_dirs);

// This computer's name for the client id and the device name; "linux" when
// the system gives none or it is not UTF-8.
std::string machine_name();

// The client id for this start: the stored one unless it is a placeholder;
// otherwise a new one, written back to the config file together with the
// machine name as deviceName when that is missing or blank. A failed write
// is ignored: the new id is used for this start all the same.
std::string make_executor_client_id(const std::string& machine_name, std::uint64_t file_time, std::uint32_t pid);

Result<LaunchPlan> plan_launch(const LaunchOptions& options);

// Starts the executor in a process group of its own. The caller owns the
// child. On failure: the launch's error text (the system's description when
// the process could not be created).
Result<platform::ChildProcess> start_executor(const LaunchOptions& options = {});

}  // namespace druvo::executor
