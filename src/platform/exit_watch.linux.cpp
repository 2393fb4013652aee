/*
 * Runs a callback on a thread of its own when a child process ends, unless the watch is destroyed
 * first. The starting call opens a process descriptor and an event descriptor, and the thread then
 * sleeps in poll on both. The destructor writes to the event descriptor to end that sleep and
 * joins the thread, so the object outlives the thread that reads it. For the same reason the
 * callback must not destroy the watch: it would be joining its own thread.
 */
#include "platform/exit_watch.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "platform/descriptor.linux.hpp"

namespace druvo::platform {

Result<std::unique_ptr<ExitWatch>> ExitWatch::start(const ChildProcess& child, std::function<void()> on_exit) {
  if (!child.valid()) return make_error(ErrorCode::not_found, "no child process");
  // A process descriptor names this very process, so a reaped and reused
  // id can never be mistaken for it.
  OwnedHandle process(static_cast<NativeHandle>(::syscall(SYS_pidfd_open, child.pid(), 0)));
  if (!process.valid())
    return make_error(ErrorCode::platform,
                      "cannot watch process " + std::to_string(child.pid()) + ": " + std::strerror(errno));
  OwnedHandle wake(::eventfd(0, EFD_CLOEXEC));
  if (!wake.valid())
    return make_error(ErrorCode::platform, std::string("cannot create an event descriptor: ") + std::strerror(errno));
  std::unique_ptr<ExitWatch> watch(new ExitWatch(std::move(process), std::move(wake)));
  try {
    // The raw pointer stays good after the return, since moving the unique_ptr does not move the
    // watch itself.
    watch->thread_ = std::thread([w = watch.get(), f = std::move(on_exit)]() mutable { w->run(std::move(f)); });
  } catch (const std::system_error& e) {
    // The watch is destroyed here with no joinable thread, so its destructor skips the join.
    return make_error(ErrorCode::platform, std::string("cannot start a thread: ") + e.what());
  }
  return watch;
}

void ExitWatch::run(std::function<void()> on_exit) {
  pollfd fds[2] = {{fd_of(process_), POLLIN, 0}, {fd_of(wake_), POLLIN, 0}};
  for (;;) {
    int r = ::poll(fds, 2, -1);
    if (r < 0 && errno == EINTR) continue;
    // The wake is tested before the process, so when both are ready the callback is not run.
    if (r < 0 || (fds[1].revents & POLLIN)) return;
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) break;
  }
  on_exit();
}

ExitWatch::~ExitWatch() {
  // An event descriptor takes an eight-byte count. Nobody reads it back, so it stays readable and
  // ends the thread even when the write comes before the poll.
  std::uint64_t one = 1;
  (void)!::write(fd_of(wake_), &one, sizeof one);
  if (thread_.joinable()) thread_.join();
}

}  // namespace druvo::platform
