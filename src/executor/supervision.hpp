#pragma once
// Keeping one local executor answering on its loopback port: health checks
// (at most one full check per throttle period for unforced calls), restarts
// through `start_executor`, freeing the port from a stale listener, and the
// "executor-status" events that tell the pages how it went. The executor it
// started is watched: when it ends by itself it is reaped at once and
// started again, after a back-off when it keeps ending.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app_state.hpp"
#include "contract/wire_shapes.hpp"
#include "core/json.hpp"
#include "executor/launch.hpp"
#include "executor/probes.hpp"
#include "executor/restart_backoff.hpp"
#include "platform/exit_watch.hpp"

namespace druvo::executor {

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
  // The waits before starting again an executor that ended by itself.
  BackoffRule restart_backoff;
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
  // executor healthy), so two executors are never started at once. The
  // executor an ensure starts is watched until it is ended or replaced;
  // when it ends by itself the worker reaps it and makes a forced ensure
  // for `state` (which must outlive shut_down()).
  void ensure(AppState& state, bool force);

  // The answer of the executor_ensure command after an ensure: "ready",
  // "port_open" or "error".
  std::string ensure_and_report(AppState& state, bool force);

  // At exit, before the held children are ended: later ensures and
  // requests do nothing, the one in progress stops at its next step (a
  // child it has just started is ended, not stored), a restart waiting for
  // its back-off is dropped, the executor is no longer watched, the worker
  // thread is joined, and this returns once all of that has happened.
  void shut_down();

  std::int64_t last_full_check_ms() const { return last_full_check_ms_.load(); }
  const SupervisorOptions& options() const { return options_; }

 private:
  void send(AppState& state, const std::string& status, const std::string& message);
  // The ensure itself, with ensure_mutex_ held.
  void ensure_locked(AppState& state, bool force);
  void end_held_executor(AppState& state);
  // False when shutting down: the child is then ended instead of stored.
  bool store_executor(AppState& state, platform::ChildProcess child);
  // With ensure_mutex_ and the slot held: the stored child is now the one
  // watched.
  void watch(AppState& state, const platform::ChildProcess& child);
  void stop_watching();

  // With ensure_mutex_ held: waits `pause`, or less when the watched
  // executor ends meanwhile (then answers true) or shut-down begins.
  bool pause_unless_ended(std::chrono::milliseconds pause);
  // On the watch's thread: the watched executor has ended.
  void executor_ended(std::uint64_t generation);
  // On the worker: reaps the executor that ended and answers the wait
  // before starting it again; none when it was not ours to restart.
  std::optional<std::chrono::milliseconds> reap_ended(std::uint64_t generation);
  void restart_ended(std::uint64_t generation);

  // With requests_mutex_ held.
  void wake_worker();
  void work();

  SupervisorOptions options_;
  std::atomic<std::int64_t> last_full_check_ms_{0};
  std::mutex ensure_mutex_;
  std::atomic<bool> shutting_down_{false};

  // The executor being watched, under ensure_mutex_. The generation counts
  // every change of it (stored, ended by an ensure), so that news of an
  // executor that is no longer the one watched is recognised and dropped.
  std::unique_ptr<platform::ExitWatch> exit_watch_;
  std::uint64_t generation_ = 0;
  std::chrono::steady_clock::time_point started_at_;
  AppState* watched_state_ = nullptr;
  RestartBackoff backoff_{options_.restart_backoff};

  // The worker and what waits for it: one request, the news of an ended
  // executor, a restart after its back-off.
  struct Restart {
    std::chrono::steady_clock::time_point at;
    std::uint64_t generation;
  };
  std::mutex requests_mutex_;
  std::condition_variable requests_changed_;
  AppState* pending_state_ = nullptr;  // a request waits
  bool pending_force_ = false;
  std::optional<std::uint64_t> ended_generation_;
  std::optional<Restart> restart_;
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
