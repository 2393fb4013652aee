#pragma once
// Being told when a child process ends, without reaping it: the child's
// ChildProcess still waits for it, so its exit code and its id stay with
// the one owner. A thread of the watch's own waits and, when the child has
// ended, calls the given function once on that thread.
#include <functional>
#include <memory>
#include <thread>

#include "core/result.hpp"
#include "platform/owned_handle.hpp"
#include "platform/process.hpp"

namespace druvo::platform {

class ExitWatch {
 public:
  // `child` must not have been waited for yet (an ended one is reported at
  // once). `on_exit` must not destroy the watch.
  static Result<std::unique_ptr<ExitWatch>> start(const ChildProcess& child, std::function<void()> on_exit);

  // Stops waiting and joins the thread; `on_exit` is not called after this
  // returns (it may be running while this waits for it).
  ~ExitWatch();
  ExitWatch(const ExitWatch&) = delete;
  ExitWatch& operator=(const ExitWatch&) = delete;

 private:
  ExitWatch(OwnedHandle process, OwnedHandle wake) : process_(std::move(process)), wake_(std::move(wake)) {}
  void run(std::function<void()> on_exit);

  OwnedHandle process_;  // readable once the process has ended
  OwnedHandle wake_;     // readable once the watch is stopped
  std::thread thread_;
};

}  // namespace druvo::platform
