/*
 * Keeps one executor process running and reports its status to the page. An ensure probes for
 * health, ends what is in the way, starts a new child, stores it in the state's slot and polls
 * until it answers. A worker thread runs queued requests and, when the exit watch tells of an end,
 * reaps the child and starts it again after a back-off. ensure_mutex_ lets one start or reap run
 * at a time, while requests_mutex_ guards the worker's queue. A generation number ties exit
 * notices and planned restarts to one start, so outdated ones are dropped.
 */
#include "executor/supervision.hpp"

#include <cstdio>
#include <thread>

#include "app_handle.hpp"
#include "executor/port_freeing.hpp"

namespace druvo::executor {
namespace {

std::int64_t wall_clock_ms() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
  return ms < 0 ? 0 : static_cast<std::int64_t>(ms);
}

}  // namespace

Json status_payload(const std::string& status, const std::string& message) {
  Json payload = Json::object();
  payload["status"] = status;
  payload["message"] = message;
  return payload;
}

std::string status_event_payload(const std::string& status, const std::string& message) {
  // Invalid UTF-8, which can come from system error texts, is replaced instead of making dump
  // throw.
  return status_payload(status, message).dump(-1, ' ', false, Json::error_handler_t::replace);
}

EnsureKind ensure_kind(std::int64_t now_ms, std::int64_t last_full_check_ms, bool force,
                       std::chrono::milliseconds throttle) {
  std::int64_t elapsed = now_ms - last_full_check_ms;
  // A clock set back gives a negative difference, which counts as no time passed: last check 5000
  // and now 4000 give 0, so an unforced call stays within any positive throttle.
  if (elapsed < 0) elapsed = 0;
  if (!force && elapsed < throttle.count()) return EnsureKind::HealthOnly;
  return EnsureKind::Full;
}

void Supervisor::send(AppState& state, const std::string& status, const std::string& message) {
  if (state.app == nullptr) return;
  try {
    state.app->emit(std::string(kExecutorStatusEvent), status_payload(status, message));
  } catch (...) {
    // A page that cannot be reached misses the event; nothing else depends on it.
  }
}

void Supervisor::end_held_executor(AppState& state) {
  // Comes before the child is ended, so an end we cause ourselves is not taken for a crash: a
  // notice already queued carries the old generation and reap_ended drops it.
  stop_watching();
  auto slot = state.executor.lock();
  if (slot.poisoned() || !slot->has_value()) return;
  (void)(*slot)->terminate_and_wait(options_.end_grace);
  slot->reset();
}

// False means shutdown has begun and the caller should stop. True does not promise a stored child,
// since a poisoned slot gives true as well.
bool Supervisor::store_executor(AppState& state, platform::ChildProcess child) {
  auto slot = state.executor.lock();
  // Read under the slot's lock. Code that sets the flag and then takes the slot either finds the
  // child stored here, or this call sees the flag and ends the child.
  if (shutting_down_.load()) {
    (void)child.terminate_and_wait(options_.end_grace);
    return false;
  }
  if (slot.poisoned()) {
    // A slot that cannot be trusted cannot hold it, and nothing could end
    // it later: end it now rather than leave it running unsupervised.
    (void)child.terminate_and_wait(options_.end_grace);
    return true;
  }
  if (slot->has_value()) (void)(*slot)->terminate_and_wait(options_.end_grace);
  *slot = std::move(child);
  // Watches the child at its final place in the slot, after the move.
  watch(state, **slot);
  return true;
}

void Supervisor::watch(AppState& state, const platform::ChildProcess& child) {
  // Raises the generation first, so the callback made below captures the number of this start.
  stop_watching();
  // reap_ended measures the uptime from here, and the back-off depends on it.
  started_at_ = std::chrono::steady_clock::now();
  watched_state_ = &state;
  auto made = platform::ExitWatch::start(child, [this, generation = generation_] { executor_ended(generation); });
  if (made) {
    exit_watch_ = std::move(*made);
  } else {
    std::fprintf(stderr,
                 "[druvo] the executor's end cannot be watched (%s); it is checked again when a window gains focus\n",
                 made.error().c_str());
  }
}

void Supervisor::stop_watching() {
  exit_watch_.reset();
  // Anything still holding the previous number, a queued exit notice or a planned restart, is
  // outdated from here on.
  ++generation_;
}

// True when the current start's exit notice is seen during the pause, false on a time-out or when
// stopping.
bool Supervisor::pause_unless_ended(std::chrono::milliseconds pause) {
  std::unique_lock<std::mutex> lock(requests_mutex_);
  return requests_changed_.wait_for(lock, pause, [&] { return stopping_ || ended_generation_ == generation_; }) &&
         !stopping_;
}

// Called by the exit watch. It takes just requests_mutex_ and leaves the reaping to the worker, so
// it does not wait behind an ensure that holds ensure_mutex_ while polling.
void Supervisor::executor_ended(std::uint64_t generation) {
  std::lock_guard<std::mutex> lock(requests_mutex_);
  if (stopping_) return;
  ended_generation_ = generation;
  wake_worker();
}

std::optional<std::chrono::milliseconds> Supervisor::reap_ended(std::uint64_t generation) {
  std::lock_guard<std::mutex> one_at_a_time(ensure_mutex_);
  // Checked after the lock is gained, because an ensure that held it may have replaced the child
  // meanwhile.
  if (shutting_down_.load() || generation != generation_ || watched_state_ == nullptr) return std::nullopt;
  exit_watch_.reset();  // it has told what it waits for
  auto uptime = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_at_);
  platform::ProcessId pid = -1;
  int code = -1;
  {
    auto slot = watched_state_->executor.lock();
    // An empty slot: whoever took the child out ends it (the exit does).
    if (slot.poisoned() || !slot->has_value()) return std::nullopt;
    pid = (*slot)->pid();
    auto waited = (*slot)->wait();  // it has ended: this only reaps it
    code = waited ? *waited : -1;
    slot->reset();
  }
  auto wait = backoff_.after_exit(uptime);
  // Rounded up to whole seconds: 1500 ms reads as "in 2 s", 1000 ms as "in 1 s".
  std::string when =
      wait.count() == 0 ? std::string("at once") : "in " + std::to_string((wait.count() + 999) / 1000) + " s";
  std::fprintf(stderr, "[druvo] the executor (pid %d) ended with code %d after %.1f s; starting it again %s\n", pid,
               code, static_cast<double>(uptime.count()) / 1000.0, when.c_str());
  // The generation is left as it is, so restart_ended accepts the same number unless another start
  // or end comes between.
  return wait;
}

void Supervisor::restart_ended(std::uint64_t generation) {
  std::lock_guard<std::mutex> one_at_a_time(ensure_mutex_);
  // Started, ended or replaced by an ensure meanwhile: nothing left to do.
  if (shutting_down_.load() || generation != generation_ || watched_state_ == nullptr) return;
  // Forced, so a recent full check cannot reduce the restart to a mere health check.
  ensure_locked(*watched_state_, true);
}

void Supervisor::ensure(AppState& state, bool force) {
  std::lock_guard<std::mutex> one_at_a_time(ensure_mutex_);
  ensure_locked(state, force);
}

// The caller must hold ensure_mutex_. The shutdown flag is read again after the slow steps, so a
// start under way gives up soon after shut_down sets it.
void Supervisor::ensure_locked(AppState& state, bool force) {
  if (shutting_down_.load()) return;
  const Endpoint& endpoint = options_.endpoint;
  std::int64_t now = wall_clock_ms();

  if (ensure_kind(now, last_full_check_ms_.load(), force, options_.throttle) == EnsureKind::HealthOnly) {
    if (executor_healthy(endpoint)) {
      refresh_cli_auth(endpoint);
      send(state, "ready", "Executor healthy");
    }
    // Within the throttle an unhealthy executor is left alone: no event is sent and nothing is
    // started.
    return;
  }
  // Recorded before the outcome is known, so a failed start is throttled like a successful one.
  last_full_check_ms_.store(now);

  if (executor_healthy(endpoint)) {
    refresh_cli_auth(endpoint);
    send(state, "ready", "Executor healthy");
    return;
  }

  // Our own child goes first, so it is no longer what holds the port when the next step looks.
  end_held_executor(state);

  if (executor_port_open(endpoint)) {
    std::string left_running = free_port(endpoint.port, options_.end_grace);
    // Gives the system time to release the port before the new executor binds it.
    std::this_thread::sleep_for(options_.settle_after_freeing);
    if (!left_running.empty()) {
      // Our executor could not bind the port, and the polls below would take
      // the other listener for it.
      send(state, "error", "Failed to start executor: " + left_running);
      return;
    }
  }

  if (shutting_down_.load()) return;
  send(state, "starting", "Starting local executor...");
  auto child = start_executor(options_.launch);
  if (!child) {
    send(state, "error", "Failed to start executor: " + child.error());
    return;
  }
  // The child is stored before the polling, so it can be found and ended through the slot while it
  // is still starting.
  if (!store_executor(state, std::move(child).value())) return;

  for (int poll = 0; poll < options_.start_polls; ++poll) {
    bool ended = pause_unless_ended(options_.poll_interval);
    if (shutting_down_.load()) return;
    if (ended) return;  // the worker reaps it and starts it again
    // An open port is enough here, so an executor that accepts connections but gives no healthy
    // reply yet counts as ready.
    if (executor_healthy(endpoint) || executor_port_open(endpoint)) {
      refresh_cli_auth(endpoint);
      send(state, "ready", "Executor ready \u2014 tasks run via local CLIs");
      return;
    }
  }
  // Nothing is ended here. The number in the text is fixed, while the real limit follows from
  // start_polls and poll_interval, so these must be changed together.
  send(state, "error", "Executor failed to start within 15 seconds");
}

std::string Supervisor::ensure_and_report(AppState& state, bool force) {
  ensure(state, force);
  // The answer comes from fresh probes after the ensure and not from the path the ensure took.
  if (executor_healthy(options_.endpoint)) return "ready";
  if (executor_port_open(options_.endpoint)) return "port_open";
  return "error";
}

void Supervisor::request(AppState& state, bool force) {
  std::lock_guard<std::mutex> lock(requests_mutex_);
  if (stopping_ || shutting_down_.load()) return;
  pending_state_ = &state;
  // Requests waiting together merge into one run: a single forced one makes the run forced, and
  // the latest state is used.
  pending_force_ = pending_force_ || force;
  wake_worker();
}

// The caller must hold requests_mutex_ and have checked stopping_, otherwise a thread could be
// created after shut_down has taken the worker away.
void Supervisor::wake_worker() {
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  // An ensure polling the executor it has just started waits here too.
  requests_changed_.notify_all();
}

void Supervisor::work() {
  std::unique_lock<std::mutex> lock(requests_mutex_);
  while (!stopping_) {
    // Requests come before exit notices, and notices before restarts. An ensure that replaces the
    // child thereby makes the waiting notice outdated.
    if (pending_state_ != nullptr) {
      AppState* state = pending_state_;
      bool force = pending_force_;
      pending_state_ = nullptr;
      pending_force_ = false;
      // The lock is released while the ensure runs, so new requests and exit notices can be queued
      // in the meantime.
      lock.unlock();
      ensure(*state, force);
      lock.lock();
    } else if (ended_generation_) {
      std::uint64_t generation = *ended_generation_;
      ended_generation_.reset();
      lock.unlock();
      auto wait = reap_ended(generation);
      lock.lock();
      // A later end overwrites a restart still waiting, so at most one is planned.
      if (wait) restart_ = Restart{std::chrono::steady_clock::now() + *wait, generation};
    } else if (restart_ && std::chrono::steady_clock::now() >= restart_->at) {
      std::uint64_t generation = restart_->generation;
      restart_.reset();
      lock.unlock();
      restart_ended(generation);
      lock.lock();
    } else if (restart_) {
      // A notification or an early wake-up just runs the loop again, which picks the next step
      // from the current state.
      requests_changed_.wait_until(lock, restart_->at);
    } else {
      requests_changed_.wait(lock);
    }
  }
}

void Supervisor::shut_down() {
  // Set before any lock is taken, so an ensure already running sees it at its next check.
  shutting_down_.store(true);
  std::thread worker;
  {
    std::lock_guard<std::mutex> lock(requests_mutex_);
    stopping_ = true;
    pending_state_ = nullptr;
    ended_generation_.reset();
    restart_.reset();
    // Taken out under the lock, so a second call finds no thread to join. The join happens outside
    // the lock because the worker needs it to leave its loop.
    worker = std::move(worker_);
  }
  requests_changed_.notify_all();
  if (worker.joinable()) worker.join();
  // Callers of ensure run on their own threads, which the join does not cover; taking this lock
  // waits for them.
  std::lock_guard<std::mutex> wait_for_the_one_in_progress(ensure_mutex_);
  // Ends the watch and leaves the child itself in its slot.
  stop_watching();
}

Supervisor::~Supervisor() { shut_down(); }

Supervisor& default_supervisor() {
  static Supervisor supervisor([] {
    SupervisorOptions options;
    // Set once, on first use. A variable that holds no valid port gives the default here, the same
    // as an unset one.
    options.endpoint.port = executor_port_from_env().value_or(kDefaultExecutorPort);
    return options;
  }());
  return supervisor;
}

void ensure_executor(AppState& state, bool force) { default_supervisor().ensure(state, force); }

void request_ensure(AppState& state, bool force) { default_supervisor().request(state, force); }

}  // namespace druvo::executor
