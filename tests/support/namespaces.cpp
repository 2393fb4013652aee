/*
 * Runs a test body in a forked child that has its own mounts and a small tmpfs, and brings its
 * answer back as text. The child enters the namespaces, mounts, runs the body and writes to a
 * pipe; the parent drains the pipe, reaps the child and uses the exit status to tell a refusal, a
 * crash and an answer apart. The remaining helpers fill or remount that file system and change
 * file owners.
 */
#include "support/namespaces.hpp"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace druvo::testing {
namespace {

bool write_text(const char* path, const std::string& text) {
  int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // Written in one call on purpose: the kernel takes an id map only as a single write.
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// In the child: a mount namespace (with a user namespace that maps this
// user to root when not root already) and the tmpfs. The reason when the
// kernel refuses.
std::optional<std::string> enter(const std::filesystem::path& where, std::size_t kib) {
  // Read before unshare, because in a new user namespace the ids show as the overflow id until
  // they are mapped.
  uid_t uid = ::geteuid();
  gid_t gid = ::getegid();
  int flags = CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER);
  if (::unshare(flags) != 0) return std::string("unshare: ") + std::strerror(errno);
  if (uid != 0) {
    // The kernel refuses an unprivileged gid_map write until setgroups is denied. With uid 1000
    // the map is "0 1000 1": one id, root inside and 1000 outside.
    write_text("/proc/self/setgroups", "deny");
    if (!write_text("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !write_text("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return std::string("cannot map the user into its namespace: ") + std::strerror(errno);
    }
  }
  // Where "/" is a shared mount, the tmpfs could otherwise spread to the namespace outside.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::string("cannot make the mounts private: ") + std::strerror(errno);
  }
  std::string options = "size=" + std::to_string(kib) + "k,mode=0700";
  if (::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
  }
  return std::nullopt;
}

}  // namespace

IsolatedRun run_on_small_tmpfs(const std::filesystem::path& where, std::size_t kib,
                               const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {std::string("pipe: ") + std::strerror(errno), {}};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    auto refused = enter(where, kib);
    // The body works on the child's copy of memory, so changed variables and recorded test
    // failures are lost; only the returned string gets out.
    std::string out = refused ? *refused : body();
    size_t done = 0;
    while (done < out.size()) {
      ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(refused ? 77 : 0);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return {std::string("fork: ") + std::strerror(errno), {}};
  }
  std::string out;
  char buf[4096];
  // Read to the end before waiting: a child whose answer is larger than the pipe's buffer blocks
  // in write until someone reads, and would never exit.
  for (;;) {
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // 77 marks the text as a refusal, so a body must not exit with that code itself.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return {out, {}};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {std::nullopt, "crashed: status " + std::to_string(status)};
  return {std::nullopt, out};
}

std::filesystem::path fill_file_system(const std::filesystem::path& folder) {
  auto filler = folder / "filler";
  int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return filler;
  const std::string block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // Single bytes use up what is left once a whole block no longer fits.
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
  return filler;
}

bool remount(const std::filesystem::path& where, bool read_only) {
  // Leaving out MS_RDONLY makes the mount writable again. Going read-only fails while a file there
  // is open for writing.
  unsigned long flags = MS_REMOUNT | (read_only ? MS_RDONLY : 0);
  return ::mount(nullptr, where.c_str(), nullptr, flags, nullptr) == 0;
}

bool give_to_other_user(const std::filesystem::path& path) {
  if (::geteuid() != 0) return false;
  return ::lchown(path.c_str(), kOtherUser, kOtherUser) == 0;
}

}  // namespace druvo::testing
