/*
 * Starts xdg-open as a child process and leaves the wait for it to a detached thread, so the
 * caller goes on at once.
 */
#include "platform/open_external.hpp"

#include <memory>
#include <thread>

#include "platform/process.hpp"

namespace druvo::platform {

Result<void> open_with_desktop(const std::string& target) {
  SpawnOptions options;
  options.argv = {"xdg-open", target};
  options.err = Stream::inherit();
  auto child = spawn(options);
  if (!child) return std::move(child).take_error();
  // The thread's copy of this pointer keeps the child object alive until wait has returned.
  auto owned = std::make_shared<ChildProcess>(std::move(*child));
  std::thread([owned] { (void)owned->wait(); }).detach();
  return {};
}

}  // namespace druvo::platform
