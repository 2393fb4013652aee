/*
 * Starts a child with posix_spawn, keeps the parent's ends of its pipes and turns its wait status
 * into one remembered exit code. spawn() resolves the program, records the child's streams, folder
 * and signal state, and hands pid and pipes to a ChildProcess. terminate() and kill() go through
 * signal(), which calls try_wait() first so that a reaped pid is not signalled. run_capture()
 * builds on these: it drains both output pipes against a time limit, then kills or waits.
 */
#include "platform/process.hpp"

#include <type_traits>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/environment.hpp"

namespace druvo::platform {

static_assert(std::is_same_v<ProcessId, pid_t> && std::is_same_v<UserId, uid_t>,
              "the seam's id types are the system's");

// The file is opened just to learn whether it can be, which also creates it. add_stream() opens it
// again at spawn time, so that later open can still fail.
Stream Stream::append_or_discard(std::filesystem::path p) {
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return null();
  ::close(fd);
  return append_to(std::move(p));
}
namespace {

// Takes the number as an argument because posix_spawn returns its error instead of setting errno.
std::string errno_text(int err) { return std::strerror(err); }

// exit(3) gives 3; death by SIGKILL (9) gives 128 + 9 = 137, which a child calling exit(137) would
// give as well.
int exit_code_of(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Ties the action list's destroy call to scope, so that the early error returns in spawn() release
// it too. Not copyable, since two owners would destroy one list twice.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&fa_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&fa_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &fa_; }

 private:
  posix_spawn_file_actions_t fa_{};
};

class SpawnAttr {
 public:
  SpawnAttr() { posix_spawnattr_init(&attr_); }
  ~SpawnAttr() { posix_spawnattr_destroy(&attr_); }
  SpawnAttr(const SpawnAttr&) = delete;
  SpawnAttr& operator=(const SpawnAttr&) = delete;
  posix_spawnattr_t* get() { return &attr_; }

 private:
  posix_spawnattr_t attr_{};
};

// Both ends of a pipe, closed unless released.
struct Pipe {
  // -1 marks an end that was never opened or has been released. An AppendFile stream keeps its one
  // descriptor here as well.
  int fds[2] = {-1, -1};
  ~Pipe() {
    for (int fd : fds)
      if (fd >= 0) ::close(fd);
  }
  int release(int i) {
    int fd = fds[i];
    fds[i] = -1;
    return fd;
  }
};

// Folders usually carry execute permission too, so the regular-file test is what keeps them out.
bool is_executable_file(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

// Records what the child does to descriptor `target`. The actions hold plain descriptor numbers,
// so `pipe` must stay open until posix_spawn has run. `child_reads` picks the child's end: fds[0]
// to read, fds[1] to write.
Result<void> add_stream(FileActions& fa, const Stream& s, int target, Pipe& pipe, bool child_reads) {
  switch (s.kind) {
    case Stream::Kind::Inherit:
      return {};
    case Stream::Kind::Null:
      posix_spawn_file_actions_addopen(fa.get(), target, "/dev/null", child_reads ? O_RDONLY : O_WRONLY, 0);
      return {};
    case Stream::Kind::AppendFile: {
      // Opened here rather than in the child so that a failure is reported
      // to the caller with the file's name.
      int fd = ::open(s.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
      if (fd < 0) return make_error(ErrorCode::io, "cannot open " + s.file.string() + ": " + errno_text(errno));
      pipe.fds[child_reads ? 0 : 1] = fd;  // closed by Pipe's destructor in the parent
      posix_spawn_file_actions_adddup2(fa.get(), fd, target);
      return {};
    }
    case Stream::Kind::Pipe:
      if (::pipe2(pipe.fds, O_CLOEXEC) != 0)
        return make_error(ErrorCode::platform, "cannot create a pipe: " + errno_text(errno));
      // dup2 leaves the copy on `target` without close-on-exec, so it survives the exec while both
      // O_CLOEXEC originals vanish. A child that kept the write end of its own stdin pipe would
      // never see end of input.
      posix_spawn_file_actions_adddup2(fa.get(), pipe.fds[child_reads ? 0 : 1], target);
      return {};
  }
  return {};
}

}  // namespace

// Pass a non-zero size: a read of zero bytes also answers 0, which callers take for a closed pipe.
Result<std::size_t> PipeEnd::read_some(char* data, std::size_t size) {
  if (!is_open()) return make_error(ErrorCode::io, "the pipe is closed");
  for (;;) {
    ssize_t n = ::read(static_cast<int>(native()), data, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return make_error(ErrorCode::io, "cannot read from the pipe: " + errno_text(errno));
  }
}

// On an error part of `bytes` may already have been written. When the reader has gone, an error
// comes back only if SIGPIPE is ignored, blocked or handled; by default the signal ends this
// process.
Result<void> PipeEnd::write_all(std::string_view bytes) {
  if (!is_open()) return make_error(ErrorCode::io, "the pipe is closed");
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(static_cast<int>(native()), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing counts as a broken pipe, as retrying it could loop forever.
    if (n <= 0) return make_error(ErrorCode::io, "cannot write to the pipe: " + errno_text(n < 0 ? errno : EPIPE));
    done += static_cast<std::size_t>(n);
  }
  return {};
}

ChildProcess::ChildProcess(pid_t pid, bool own_group, PipeEnd in, PipeEnd out, PipeEnd err)
    : pid_(pid), own_group_(own_group), in_(std::move(in)), out_(std::move(out)), err_(std::move(err)) {}

ChildProcess::ChildProcess(ChildProcess&& o) noexcept
    : pid_(o.pid_),
      own_group_(o.own_group_),
      exit_code_(o.exit_code_),
      in_(std::move(o.in_)),
      out_(std::move(o.out_)),
      err_(std::move(o.err_)) {
  // With pid -1 the moved-from object is no longer valid() and cannot signal the child that now
  // belongs to the new one.
  o.pid_ = -1;
}

// A child held before is neither ended nor waited for, and its pid is lost here; finish with it
// before assigning.
ChildProcess& ChildProcess::operator=(ChildProcess&& o) noexcept {
  if (this != &o) {
    pid_ = o.pid_;
    own_group_ = o.own_group_;
    exit_code_ = o.exit_code_;
    in_ = std::move(o.in_);
    out_ = std::move(o.out_);
    err_ = std::move(o.err_);
    o.pid_ = -1;
  }
  return *this;
}

// A child can be reaped once, so the code is remembered and later calls to try_wait(), wait() or
// signal() rely on it. While the child runs, waitpid answers 0 and the result stays empty.
std::optional<int> ChildProcess::try_wait() {
  if (exit_code_) return exit_code_;
  if (pid_ <= 0) return std::nullopt;
  int status = 0;
  pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    exit_code_ = exit_code_of(status);
  } else if (r < 0 && errno == ECHILD) {
    exit_code_ = -1;  // reaped elsewhere; it is gone all the same
  }
  return exit_code_;
}

Result<int> ChildProcess::wait() {
  if (exit_code_) return *exit_code_;
  if (pid_ <= 0) return make_error(ErrorCode::not_found, "no child process");
  int status = 0;
  for (;;) {
    pid_t r = ::waitpid(pid_, &status, 0);
    if (r == pid_) {
      exit_code_ = exit_code_of(status);
      return *exit_code_;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && errno == ECHILD) {
      // Same answer as in try_wait(): the child was reaped elsewhere and its real code is lost.
      exit_code_ = -1;
      return -1;
    }
    return make_error(ErrorCode::platform,
                      "waiting for process " + std::to_string(pid_) + " failed: " + errno_text(errno));
  }
}

Result<void> ChildProcess::signal(int sig) {
  if (pid_ <= 0) return make_error(ErrorCode::not_found, "no child process");
  bool ended = try_wait().has_value();
  // A reaped pid may belong to someone else now, so only the group is
  // signalled then: members the leader left behind still carry its id, and
  // the system hands out no pid that names a living group.
  if (ended && !own_group_) return {};
  // A negative pid addresses a process group. The group's id equals the child's pid because
  // spawn() asks for group 0, meaning one named after the child itself.
  int r = own_group_ ? ::kill(-pid_, sig) : ::kill(pid_, sig);
  // A running child may have moved to another group, leaving its old one empty; it is then
  // signalled alone.
  if (r != 0 && own_group_ && !ended && errno == ESRCH) r = ::kill(pid_, sig);
  // ESRCH here means that nothing is left to signal, which counts as success.
  if (r != 0 && errno != ESRCH) {
    return make_error(ErrorCode::platform, "cannot signal process " + std::to_string(pid_) + ": " + errno_text(errno));
  }
  return {};
}

Result<void> ChildProcess::terminate() { return signal(SIGTERM); }
Result<void> ChildProcess::kill() { return signal(SIGKILL); }

Result<int> ChildProcess::terminate_and_wait(std::chrono::milliseconds grace) {
  if (auto done = try_wait()) return *done;
  (void)terminate();
  // With a grace of 25 ms the child is checked at about 0, 10 and 20 ms, and SIGKILL follows at
  // about 30. A grace of zero skips the loop and kills right after SIGTERM.
  auto deadline = std::chrono::steady_clock::now() + grace;
  while (std::chrono::steady_clock::now() < deadline) {
    if (auto done = try_wait()) {
      // The leader is gone; make sure nothing it started lingers.
      if (own_group_) ::kill(-pid_, SIGKILL);
      return *done;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  (void)kill();
  return wait();
}

std::optional<std::filesystem::path> find_program(std::string_view name, std::string_view path_list) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) {
    std::filesystem::path p{std::string(name)};
    if (is_executable_file(p)) return p;
    return std::nullopt;
  }
  // For "/a::/b" the pieces are [0,2), the empty [3,3) and [4,6); start then becomes 7, past the
  // size of 6, and the loop ends. Empty pieces are skipped, not read as the current folder as a
  // shell would.
  size_t start = 0;
  while (start <= path_list.size()) {
    size_t end = path_list.find(kPathListSeparator, start);
    if (end == std::string_view::npos) end = path_list.size();
    std::string_view dir = path_list.substr(start, end - start);
    if (!dir.empty()) {
      std::filesystem::path p = std::filesystem::path(std::string(dir)) / std::string(name);
      if (is_executable_file(p)) return p;
    }
    start = end + 1;
  }
  return std::nullopt;
}

Result<ChildProcess> spawn(const SpawnOptions& o) {
  if (o.argv.empty()) return make_error(ErrorCode::argument, "no program given");
  // The lookup uses the PATH the child will get. An environment given without PATH leaves the list
  // empty, so only a name containing '/' can be found.
  std::string path_list;
  if (o.env) {
    auto it = o.env->find("PATH");
    if (it != o.env->end()) path_list = it->second;
  } else {
    path_list = env_get("PATH").value_or("");
  }
  auto program = find_program(o.argv[0], path_list);
  if (!program) return make_error(ErrorCode::not_found, "failed to start " + o.argv[0] + ": " + errno_text(ENOENT));

  FileActions fa;
  // On return these close whatever was not released, including the child's ends. If the parent
  // kept a write end open, reading the child's output would never reach its end.
  Pipe in_pipe, out_pipe, err_pipe;
  if (auto r = add_stream(fa, o.in, 0, in_pipe, true); !r) return std::move(r).take_error();
  if (auto r = add_stream(fa, o.out, 1, out_pipe, false); !r) return std::move(r).take_error();
  if (auto r = add_stream(fa, o.err, 2, err_pipe, false); !r) return std::move(r).take_error();
  if (o.cwd) posix_spawn_file_actions_addchdir_np(fa.get(), o.cwd->c_str());

  SpawnAttr attr;
  sigset_t empty_mask, all_signals;
  sigemptyset(&empty_mask);
  sigfillset(&all_signals);
  // Blocked and ignored signals pass through exec. Without this reset a child would inherit, for
  // instance, the SIGPIPE setting made by ignore_broken_pipes().
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (o.new_process_group) {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(attr.get(), 0);
  }
  posix_spawnattr_setflags(attr.get(), flags);
  posix_spawnattr_setsigmask(attr.get(), &empty_mask);
  posix_spawnattr_setsigdefault(attr.get(), &all_signals);

  std::vector<char*> argv;
  argv.reserve(o.argv.size() + 1);
  for (const auto& a : o.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  std::vector<std::string> env_strings;
  std::vector<char*> envp;
  char** env_ptr = environ;
  if (o.env) {
    // Two passes, because a growing env_strings moves its strings and would leave pointers taken
    // earlier dangling.
    for (const auto& [k, v] : *o.env) env_strings.push_back(k + "=" + v);
    for (auto& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    env_ptr = envp.data();
  }

  pid_t pid = -1;
  int rc = ::posix_spawn(&pid, program->c_str(), fa.get(), attr.get(), argv.data(), env_ptr);
  if (rc != 0) return make_error(ErrorCode::platform, "failed to start " + o.argv[0] + ": " + errno_text(rc));

  // Releases just the parent's end: the write end (1) for stdin, the read end (0) for the outputs.
  // The child's end stays in Pipe to be closed.
  auto parent_end = [](const Stream& s, Pipe& pipe, int end) {
    return s.kind == Stream::Kind::Pipe ? PipeEnd(OwnedHandle(pipe.release(end))) : PipeEnd();
  };
  return ChildProcess(pid, o.new_process_group, parent_end(o.in, in_pipe, 1), parent_end(o.out, out_pipe, 0),
                      parent_end(o.err, err_pipe, 0));
}

// Standard input stays at its default, null, so the program reads end of file at once. The child
// gets its own group, which lets a timeout reach what it started.
Result<RunOutput> run_capture(const std::vector<std::string>& argv, const RunOptions& options) {
  SpawnOptions so;
  so.argv = argv;
  so.env = options.env;
  so.cwd = options.cwd;
  so.out = Stream::pipe();
  so.err = Stream::pipe();
  auto child = spawn(so);
  if (!child) return std::move(child).take_error();

  RunOutput out;
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> deadline;
  if (options.timeout) deadline = Clock::now() + *options.timeout;
  std::optional<Clock::time_point> drain_until;  // after the child ends, output still held by its children

  // These point into `child`, which must not be moved while the loop runs.
  PipeEnd* pipes[2] = {&child->stdout_pipe(), &child->stderr_pipe()};
  std::string* sinks[2] = {&out.stdout_text, &out.stderr_text};
  bool open[2] = {true, true};
  char buf[8192];
  while (open[0] || open[1]) {
    auto now = Clock::now();
    if (deadline && now >= *deadline) {
      out.timed_out = true;
      break;
    }
    if (drain_until && now >= *drain_until) break;
    // Wakes the loop without output, so the limit and the child's end are noticed within about 100
    // ms.
    int wait_ms = 100;
    pollfd pfds[2];
    nfds_t n = 0;
    // Maps poll slots back to streams: with stdout closed and stderr open, n is 1 and map[0] is 1.
    int map[2];
    for (int i = 0; i < 2; ++i) {
      if (!open[i]) continue;
      pfds[n] = {static_cast<int>(pipes[i]->native()), POLLIN, 0};
      map[n++] = i;
    }
    int r = ::poll(pfds, n, wait_ms);
    if (r < 0 && errno != EINTR) break;
    for (nfds_t k = 0; k < n && r > 0; ++k) {
      // A hang-up can come with bytes still in the pipe, so it leads to a read; the stream is
      // closed here when that read gives nothing or fails.
      if (!(pfds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      auto got = pipes[map[k]]->read_some(buf, sizeof buf);
      if (got.ok() && *got > 0) {
        sinks[map[k]]->append(buf, *got);
      } else {
        open[map[k]] = false;
      }
    }
    // A process the child left behind can hold the pipe open, so end of file may not come; 200 ms
    // after the child's end the loop stops regardless.
    if (!drain_until && child->try_wait()) drain_until = Clock::now() + std::chrono::milliseconds(200);
  }
  if (out.timed_out) {
    (void)child->kill();
  } else if (!child->try_wait() && deadline) {
    // Output closed early; the child still counts against the time limit.
    while (!child->try_wait() && Clock::now() < *deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!child->try_wait()) {
      out.timed_out = true;
      (void)child->kill();
    }
  }
  // The kills above come first because this blocks until the child ends. Without a timeout it
  // waits as long as the child runs.
  auto code = child->wait();
  out.exit_code = code.ok() ? *code : -1;
  return out;
}

}  // namespace druvo::platform
