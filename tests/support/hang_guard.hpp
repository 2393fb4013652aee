#pragma once
// For calls that must not block: runs one on a thread of its own and
// waits a bounded time for it. A call still running then has hung; the
// guard calls `unstick` (which ends what it waits on, e.g. opens the other
// end of a FIFO) until it returns, so the test fails instead of hanging.
#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace druvo::testing {

// Whether `work` returned within `limit`.
inline bool returns_within(std::chrono::milliseconds limit, const std::function<void()>& work,
                           const std::function<void()>& unstick) {
  auto done = std::async(std::launch::async, work);
  if (done.wait_for(limit) == std::future_status::ready) return true;
  while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) unstick();
  return false;
}

}  // namespace druvo::testing
