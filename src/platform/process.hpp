#pragma once
// Child processes: start with an argument vector (never a shell string),
// an environment and a working folder; end, wait for and reap them.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.hpp"
#include "platform/owned_handle.hpp"

namespace druvo::platform {

// A process's id and a user's id as the system numbers them.
using ProcessId = std::int32_t;
using UserId = std::uint32_t;

// Where one standard stream of a child goes.
struct Stream {
  enum class Kind { Inherit, Null, Pipe, AppendFile };
  Kind kind = Kind::Null;
  std::filesystem::path file;  // AppendFile: created 0600 when missing

  static Stream inherit() { return {Kind::Inherit, {}}; }
  static Stream null() { return {Kind::Null, {}}; }
  static Stream pipe() { return {Kind::Pipe, {}}; }
  static Stream append_to(std::filesystem::path p) { return {Kind::AppendFile, std::move(p)}; }
  // append_to when the file can be opened (and created) now, else null.
  static Stream append_or_discard(std::filesystem::path p);
};

struct SpawnOptions {
  // argv[0] is the program: a path, or a name looked up on the child's PATH.
  std::vector<std::string> argv;
  // The child's whole environment; none means this process's own.
  std::optional<std::map<std::string, std::string>> env;
  std::optional<std::filesystem::path> cwd;
  Stream in = Stream::null();
  Stream out = Stream::null();
  Stream err = Stream::null();
  // A group of its own, so that ending the child ends what it started.
  bool new_process_group = true;
};

// The parent's end of a pipe to or from a child. Move-only; closed when it goes.
class PipeEnd {
 public:
  PipeEnd() = default;
  explicit PipeEnd(OwnedHandle handle) : handle_(std::move(handle)) {}

  bool is_open() const { return handle_.valid(); }
  NativeHandle native() const { return handle_.get(); }
  void close() { handle_.reset(); }

  // Waits for bytes and reads up to `size` of them into `data`; 0 when the
  // other end is closed.
  Result<std::size_t> read_some(char* data, std::size_t size);
  // Writes all of `bytes` or fails.
  Result<void> write_all(std::string_view bytes);

 private:
  OwnedHandle handle_;
};

// A started child. Move-only. Destroying it closes the pipes to the child;
// it neither ends nor waits for the process.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(ProcessId pid, bool own_group, PipeEnd in, PipeEnd out, PipeEnd err);
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() = default;

  ProcessId pid() const { return pid_; }
  bool valid() const { return pid_ > 0; }
  // Pipe ends held by the parent (closed ones where no pipe was asked for).
  PipeEnd& stdin_pipe() { return in_; }
  PipeEnd& stdout_pipe() { return out_; }
  PipeEnd& stderr_pipe() { return err_; }

  // The exit code when the child has ended (reaping it), else none. A
  // child ended by a signal reports 128 + the signal number.
  std::optional<int> try_wait();
  // Blocks until the child ends; answers its exit code.
  Result<int> wait();
  // Asks the child (its whole group when it has one) to end with SIGTERM.
  // A child that has already ended counts as done.
  Result<void> terminate();
  // Ends the child (and its group) with SIGKILL; an ended child counts as done.
  Result<void> kill();
  // terminate(), waits up to `grace`, then kill() and wait(). Answers the
  // exit code, or an error when the child could not be waited for.
  Result<int> terminate_and_wait(std::chrono::milliseconds grace);

 private:
  Result<void> signal(int sig);

  ProcessId pid_ = -1;
  bool own_group_ = false;
  std::optional<int> exit_code_;
  PipeEnd in_;
  PipeEnd out_;
  PipeEnd err_;
};

Result<ChildProcess> spawn(const SpawnOptions& options);

// The first executable file called `name` in the folders of `path_list`
// (separated by ':'); a name containing '/' is answered as it is when it
// is an executable file.
std::optional<std::filesystem::path> find_program(std::string_view name, std::string_view path_list);

// Running a program to completion and capturing its output.
struct RunOptions {
  std::optional<std::map<std::string, std::string>> env;
  std::optional<std::filesystem::path> cwd;
  // None: no limit. When it passes, the child's group is killed.
  std::optional<std::chrono::milliseconds> timeout;
};

struct RunOutput {
  int exit_code = -1;
  bool timed_out = false;
  std::string stdout_text;
  std::string stderr_text;
};

Result<RunOutput> run_capture(const std::vector<std::string>& argv, const RunOptions& options);

}  // namespace druvo::platform
