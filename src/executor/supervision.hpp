#pragma once
// Keeping one local executor answering on its loopback port: health checks
// (at most one full check per throttle period for unforced calls), restarts
// through `start_executor`, freeing the port from a stale listener, and the
// "executor-status" events that tell the pages how it went.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "app_state.hpp"
#include "core/json.hpp"
#include "executor/launch.hpp"
#include "executor/probes.hpp"

namespace druvo::executor {

inline constexpr const char* kStatusEvent = "executor-status";

// The StatusPayload of "executor-status" and "convex-status": {status,
// message} in that order.
Json status_payload(const std::string& status, const std::string& message);
// The same as compact JSON text.
std::string status_event_payload(const std::string& status, const std::string& message);

struct SupervisorOptions {
  Endpoint endpoint;
  LaunchOptions launch;
  std::chrono::milliseconds throttle{2000};
  int start_polls = 30;
  std::chrono::milliseconds poll_interval{500};
  // The pause after the port was freed, before the new start.
  std::chrono::milliseconds settle_after_freeing{300};
  // How long an old executor or a port's listener gets to end on SIGTERM.
  std::chrono::milliseconds end_grace{3000};
};

// What an ensure does, given the time now and of the last full check:
// a health check only (throttled) or the full check with a restart.
enum class EnsureKind { HealthOnly, Full };
EnsureKind ensure_kind(std::int64_t now_ms, std::int64_t last_full_check_ms, bool force,
                       std::chrono::milliseconds throttle);

class Supervisor {
 public:
  explicit Supervisor(SupervisorOptions options = {}) : options_(std::move(options)) {}
  ~Supervisor();  // shut_down()
  Supervisor(const Supervisor&) = delete;
  Supervisor& operator=(const Supervisor&) = delete;

  // Any thread; never waits. Hands an ensure to the supervisor's one worker
  // thread. Requests made while one is waiting are merged into it (forced
  // when any of them was), so a burst of focus gains costs one ensure after
  // the one in progress and never a thread each. `state` (and its
  // application handle) must outlive shut_down().
  void request(AppState& state, bool force);

  // Any thread. Ensures run one at a time: a caller waits for the ensure in
  // progress and then makes its own (which then usually finds the
  // executor healthy), so two executors are never started at once.
  void ensure(AppState& state, bool force);

  // The answer of the executor_ensure command after an ensure: "ready",
  // "port_open" or "error".
  std::string ensure_and_report(AppState& state, bool force);

  // At exit, before the held children are ended: later ensures and
  // requests do nothing, the one in progress stops at its next step (a
  // child it has just started is ended, not stored), the worker thread is
  // joined, and this returns once all of that has happened.
  void shut_down();

  std::int64_t last_full_check_ms() const { return last_full_check_ms_.load(); }
  const SupervisorOptions& options() const { return options_; }

 private:
  void send(AppState& state, const std::string& status, const std::string& message);
  void end_held_executor(AppState& state);
  // False when shutting down: the child is then ended instead of stored.
  bool store_executor(AppState& state, platform::ChildProcess child);

  void work();

  SupervisorOptions options_;
  std::atomic<std::int64_t> last_full_check_ms_{0};
  std::mutex ensure_mutex_;
  std::atomic<bool> shutting_down_{false};

  // The worker and the one request waiting for it.
  std::mutex requests_mutex_;
  std::condition_variable requests_changed_;
  AppState* pending_state_ = nullptr;  // a request waits
  bool pending_force_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

// The shell's one supervisor, with the default endpoint, program and timings.
Supervisor& default_supervisor();

// Through the default supervisor, on the calling thread. `executor_healthy`
// and `executor_port_open` (probes.hpp) probe the same default endpoint.
void ensure_executor(AppState& state, bool force);
// The same through the default supervisor's worker: forced (set-up,
// "Restart Local Executor") or not (a window gaining focus).
void request_ensure(AppState& state, bool force);

}  // namespace druvo::executor
