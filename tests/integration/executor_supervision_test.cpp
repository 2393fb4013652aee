// Supervision against real peers and the real druvo-executor on ephemeral
// loopback ports: throttle, restarts, freeing the port, the events and the
// executor_ensure answers.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include "support/fixed_ports.hpp"
#include "support/timing.hpp"

#include <mutex>
#include <thread>

#include "app_handle.hpp"
#include "executor/supervision.hpp"
#include "shutdown.hpp"
#include "support/loopback_peer.hpp"
#include "support/temp_home.hpp"

namespace druvo::executor {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using druvo::testing::ForkedListener;
using druvo::testing::LoopbackPeer;
using druvo::testing::TempDir;
using druvo::testing::TempHome;

const char* const kReadyAfterStart = "Executor ready \u2014 tasks run via local CLIs";

class RecordingApp : public AppHandle {
 public:
  void emit(const std::string& event, const Json& payload) override {
    std::lock_guard<std::mutex> g(mutex_);
    events_.push_back(event + " " + payload.dump());
  }
  void request_exit(int) override {}
  std::vector<std::string> events() {
    std::lock_guard<std::mutex> g(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> events_;
};

std::string event(const std::string& status, const std::string& message) {
  return "executor-status " + status_event_payload(status, message);
}

const std::string kHealthy = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{\"status\":\"ok\"}";

struct Fixture {
  TempHome home;
  RecordingApp app;
  AppState state{&app};
  ~Fixture() { shutdown_children(state); }

  std::optional<pid_t> held_pid() {
    auto slot = state.executor.lock();
    if (!slot->has_value()) return std::nullopt;
    return (*slot)->pid();
  }
};

SupervisorOptions options_for(std::uint16_t port, fs::path program) {
  SupervisorOptions o;
  o.endpoint = Endpoint{"127.0.0.1", port};
  o.launch.program = std::move(program);
  return o;
}

fs::path real_executor() { return druvo::testing::bin_dir() / "druvo-executor"; }

// The real executor, told its port through the environment it inherits.
SupervisorOptions real_executor_on(std::uint16_t port) {
  ::setenv("DRUVO_EXECUTOR_PORT", std::to_string(port).c_str(), 1);
  return options_for(port, real_executor());
}

fs::path missing_program(const TempDir& dir) { return dir.path() / "druvo-executor"; }

// A program that starts and never listens.
fs::path never_answering_program(const TempDir& dir) {
  fs::path program = dir.path() / "druvo-executor";
  druvo::testing::write_file(program, "#!/bin/sh\nexec sleep 30\n");
  fs::permissions(program, fs::perms::owner_all);
  return program;
}

// A supervisor of `peer` whose own starts would fail.
Supervisor supervisor_of(const LoopbackPeer& peer, const TempDir& dir) {
  return Supervisor(options_for(peer.port(), missing_program(dir)));
}

TEST(Supervision, UnforcedEnsuresOfAHealthyExecutorEachCheckAndRefresh) {
  Fixture f;
  TempDir dir;
  auto peer = LoopbackPeer::replying(kHealthy);
  Supervisor s = supervisor_of(*peer, dir);

  s.ensure(f.state, false);  // the first one is a full check
  std::int64_t first = s.last_full_check_ms();
  EXPECT_GT(first, 0);
  std::this_thread::sleep_for(1s);
  s.ensure(f.state, false);  // within the throttle: health only
  EXPECT_EQ(s.last_full_check_ms(), first);

  ASSERT_TRUE(peer->wait_for_requests(4));
  std::this_thread::sleep_for(100ms);
  auto requests = peer->requests();
  ASSERT_EQ(requests.size(), 4u);
  int gets = 0, posts = 0;
  for (const auto& r : requests) {
    gets += r.rfind("GET /health ", 0) == 0;
    posts += r.rfind("POST /refresh-cli-auth ", 0) == 0;
  }
  EXPECT_EQ(gets, 2);
  EXPECT_EQ(posts, 2);
  auto ready = event("ready", "Executor healthy");
  EXPECT_EQ(f.app.events(), (std::vector<std::string>{ready, ready}));
  EXPECT_FALSE(f.held_pid());
}

TEST(Supervision, ForcedEnsureOfAHealthyExecutorDoesNotRestart) {
  Fixture f;
  TempDir dir;
  auto peer = LoopbackPeer::replying(kHealthy);
  Supervisor s = supervisor_of(*peer, dir);
  s.ensure(f.state, true);
  s.ensure(f.state, true);
  EXPECT_EQ(f.app.events(),
            (std::vector<std::string>{event("ready", "Executor healthy"), event("ready", "Executor healthy")}));
  EXPECT_FALSE(f.held_pid());
}

TEST(Supervision, AMissingProgramReportsStartingThenTheError) {
  Fixture f;
  TempDir dir;
  Supervisor s(options_for(druvo::testing::free_loopback_port(), missing_program(dir)));
  s.ensure(f.state, true);
  EXPECT_EQ(f.app.events(),
            (std::vector<std::string>{event("starting", "Starting local executor..."),
                                      event("error", "Failed to start executor: No such file or directory")}));
  // Right after a full check an unforced ensure of a dead executor does nothing at all.
  s.ensure(f.state, false);
  EXPECT_EQ(f.app.events().size(), 2u);
  EXPECT_FALSE(f.held_pid());
}

TEST(Supervision, AStaleChildIsEndedBeforeTheNextStart) {
  Fixture f;
  TempDir dir;
  platform::SpawnOptions sleeper;
  sleeper.argv = {"/bin/sh", "-c", "exec sleep 30"};
  auto child = platform::spawn(sleeper);
  ASSERT_TRUE(child.ok());
  pid_t stale = child->pid();
  *f.state.executor.lock() = std::move(child).value();

  Supervisor s(options_for(druvo::testing::free_loopback_port(), missing_program(dir)));
  s.ensure(f.state, true);
  EXPECT_FALSE(f.held_pid());
  EXPECT_NE(::kill(stale, 0), 0) << "the old executor was ended and reaped";
}

TEST(Supervision, AnExecutorThatNeverAnswersIsReportedAndEndedNextTime) {
  Fixture f;
  TempDir dir;
  fs::path never = never_answering_program(dir);
  auto o = options_for(druvo::testing::free_loopback_port(), never);
  o.start_polls = 3;
  o.poll_interval = 100ms;
  Supervisor s(o);

  s.ensure(f.state, true);
  EXPECT_EQ(f.app.events(), (std::vector<std::string>{event("starting", "Starting local executor..."),
                                                      event("error", "Executor failed to start within 15 seconds")}));
  auto first = f.held_pid();
  ASSERT_TRUE(first);
  EXPECT_EQ(::kill(*first, 0), 0) << "the child stays in the slot, running";

  s.ensure(f.state, true);
  auto second = f.held_pid();
  ASSERT_TRUE(second);
  EXPECT_NE(*second, *first);
  EXPECT_NE(::kill(*first, 0), 0) << "the earlier child was ended before the new start";
}

TEST(Supervision, ShuttingDownStopsTheEnsureInProgressAndAnyLater) {
  Fixture f;
  TempDir dir;
  fs::path never = never_answering_program(dir);
  auto o = options_for(druvo::testing::free_loopback_port(), never);
  o.poll_interval = 100ms;  // 30 polls: 3 s
  Supervisor s(o);
  std::thread ensure([&] { s.ensure(f.state, true); });
  // Shut down while the ensure polls the executor it has started (and holds).
  auto until = std::chrono::steady_clock::now() + druvo::testing::patience(10s);
  while (!f.held_pid() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
  auto t0 = std::chrono::steady_clock::now();
  s.shut_down();
  DRUVO_EXPECT_WITHIN(std::chrono::steady_clock::now() - t0, 1s);
  ensure.join();
  s.ensure(f.state, true);
  EXPECT_EQ(f.app.events(), (std::vector<std::string>{event("starting", "Starting local executor...")}));
  EXPECT_TRUE(f.held_pid()) << "what was started stays held, for the exit to end it";
}

TEST(Supervision, StartsTheRealExecutorAndFindsItHealthy) {
  Fixture f;
  std::uint16_t port = druvo::testing::free_loopback_port();
  Supervisor s(real_executor_on(port));
  s.ensure(f.state, true);
  EXPECT_EQ(f.app.events(), (std::vector<std::string>{event("starting", "Starting local executor..."),
                                                      event("ready", kReadyAfterStart)}));
  auto pid = f.held_pid();
  ASSERT_TRUE(pid);
  EXPECT_EQ(::getpgid(*pid), *pid) << "a process group of its own";
  EXPECT_TRUE(executor_healthy(s.options().endpoint));
  EXPECT_EQ(s.ensure_and_report(f.state, true), "ready");
  EXPECT_EQ(f.held_pid(), pid) << "a healthy executor is not restarted";

  // Stopping it ends its group with it; the executor leaves with code 0.
  std::optional<platform::ChildProcess> child = std::move(*f.state.executor.lock());
  f.state.executor.lock()->reset();
  auto code = child->terminate_and_wait(5s);
  ASSERT_TRUE(code.ok());
  EXPECT_EQ(*code, 0);
  EXPECT_FALSE(executor_port_open(s.options().endpoint));
}

// The supervisor's own ends (an unhealthy executor replaced, the exit)
// against the executor ending by itself.
TEST(Supervision, AnExecutorThatEndsByItselfIsStartedAgainButNotOneEndedOnPurpose) {
  Fixture f;
  std::uint16_t port = druvo::testing::free_loopback_port();
  auto o = real_executor_on(port);
  o.end_grace = 300ms;
  o.restart_backoff.first = 0ms;  // a restart that should not come would come at once
  Supervisor s(o);
  s.ensure(f.state, true);
  auto first = f.held_pid();
  ASSERT_TRUE(first);
  auto back = [&](pid_t old) {
    auto until = std::chrono::steady_clock::now() + druvo::testing::patience(10s);
    while (std::chrono::steady_clock::now() < until) {
      auto now = f.held_pid();
      if (now && *now != old && executor_healthy(s.options().endpoint)) return now;
      std::this_thread::sleep_for(20ms);
    }
    return std::optional<pid_t>();
  };

  // Killed: reaped (a zombie would still take a signal) and started again.
  ASSERT_EQ(::kill(*first, SIGKILL), 0);
  auto second = back(*first);
  ASSERT_TRUE(second) << "no new executor";
  EXPECT_NE(::kill(*first, 0), 0) << "the killed executor was reaped";

  // Alive but silent: a forced ensure ends it and starts one, and the end it
  // made itself starts nothing more.
  ASSERT_EQ(::kill(*second, SIGSTOP), 0);
  s.ensure(f.state, true);
  auto third = f.held_pid();
  ASSERT_TRUE(third);
  EXPECT_NE(*third, *second);
  EXPECT_NE(::kill(*second, 0), 0);
  std::this_thread::sleep_for(700ms);
  EXPECT_EQ(f.held_pid(), third);
  const std::string starting = event("starting", "Starting local executor...");
  auto events = f.app.events();
  EXPECT_EQ(std::count(events.begin(), events.end(), starting), 3);

  // Killed and at once restarted by hand: whichever comes first starts it,
  // and only once.
  ASSERT_EQ(::kill(*third, SIGKILL), 0);
  s.ensure(f.state, true);
  auto fourth = back(*third);
  ASSERT_TRUE(fourth);
  std::this_thread::sleep_for(700ms);
  EXPECT_EQ(f.held_pid(), fourth);
  events = f.app.events();
  EXPECT_EQ(std::count(events.begin(), events.end(), starting), 4);

  // After shut_down an executor that dies stays dead: the exit is under way.
  s.shut_down();
  ASSERT_EQ(::kill(*fourth, SIGKILL), 0);
  std::this_thread::sleep_for(700ms);
  EXPECT_EQ(f.held_pid(), fourth);
  EXPECT_FALSE(executor_port_open(s.options().endpoint));
  EXPECT_EQ(f.app.events().size(), events.size());
}

TEST(Supervision, OverlappingEnsuresStartOneExecutor) {
  Fixture f;
  std::uint16_t port = druvo::testing::free_loopback_port();
  Supervisor s(real_executor_on(port));
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i) threads.emplace_back([&] { s.ensure(f.state, true); });
  for (auto& t : threads) t.join();
  auto events = f.app.events();
  EXPECT_EQ(std::count(events.begin(), events.end(), event("starting", "Starting local executor...")), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), event("ready", kReadyAfterStart)), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), event("ready", "Executor healthy")), 2);
  EXPECT_TRUE(f.held_pid());
}

TEST(Supervision, AListenerThatNeverAnswersIsEndedAndReplaced) {
  Fixture f;
  ForkedListener listener;
  ASSERT_TRUE(listener.ok());
  Supervisor s(real_executor_on(listener.port()));
  auto t0 = std::chrono::steady_clock::now();
  s.ensure(f.state, true);
  EXPECT_GE(std::chrono::steady_clock::now() - t0, 800ms) << "the health check waited for its read time-out";

  auto status = listener.reap(2000);
  ASSERT_TRUE(status) << "the listener was ended";
  EXPECT_TRUE(WIFSIGNALED(*status));
  EXPECT_EQ(f.app.events(), (std::vector<std::string>{event("starting", "Starting local executor..."),
                                                      event("ready", kReadyAfterStart)}));
  EXPECT_TRUE(executor_healthy(s.options().endpoint));
}

TEST(Supervision, AnotherUsersListenerIsLeftAloneAndReported) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
  Fixture f;
  TempDir dir;
  ForkedListener listener(0, 65534);
  ASSERT_TRUE(listener.ok());
  Supervisor s(options_for(listener.port(), missing_program(dir)));
  s.ensure(f.state, true);
  EXPECT_EQ(
      f.app.events(),
      (std::vector<std::string>{event("error", "Failed to start executor: port " + std::to_string(listener.port()) +
                                                   " is held by another user's process (pid " +
                                                   std::to_string(listener.pid()) + "), which was left running")}));
  EXPECT_FALSE(listener.reap(0)) << "still running";
  EXPECT_FALSE(f.held_pid());
}

TEST(ExecutorEnsureAnswer, ReadyPortOpenOrError) {
  TempDir dir;
  {
    Fixture f;
    auto peer = LoopbackPeer::replying(kHealthy);
    Supervisor s = supervisor_of(*peer, dir);
    EXPECT_EQ(s.ensure_and_report(f.state, false), "ready");
  }
  {
    // A listener inside this very process is never ended; it holds the port.
    Fixture f;
    auto peer = LoopbackPeer::silent();
    Supervisor s = supervisor_of(*peer, dir);
    EXPECT_EQ(s.ensure_and_report(f.state, true), "port_open");
  }
  {
    Fixture f;
    Supervisor s(options_for(druvo::testing::free_loopback_port(), missing_program(dir)));
    EXPECT_EQ(s.ensure_and_report(f.state, false), "error");
  }
}

}  // namespace
}  // namespace druvo::executor

namespace druvo::executor {
namespace {

// The command with every default: the program beside druvo-invoke, port 3212.
TEST(ExecutorEnsureCommand, StartsTheExecutorBesideTheProgramOnItsPort) {
  auto fixed_ports = druvo::testing::hold_fixed_ports();
  if (executor_port_open()) GTEST_SKIP() << "port 3212 is taken on this machine";
  TempHome home;
  ::unsetenv("DRUVO_EXECUTOR_PORT");
  platform::RunOptions o;
  o.timeout = 30s;
  auto r = platform::run_capture(
      {(druvo::testing::bin_dir() / "druvo-invoke").string(), "executor_ensure", R"({"force":true})"}, o);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->exit_code, 0) << r->stderr_text;
  EXPECT_EQ(r->stdout_text, "\"ready\"\n");
  EXPECT_NE(r->stderr_text.find("[event] " + event("starting", "Starting local executor...")), std::string::npos)
      << r->stderr_text;
  EXPECT_NE(r->stderr_text.find("[event] " + event("ready", kReadyAfterStart)), std::string::npos) << r->stderr_text;
  EXPECT_TRUE(fs::exists(home.druvo_dir() / "executor.log"));
  EXPECT_FALSE(executor_port_open()) << "the executor ended with the program that held it";
}

}  // namespace
}  // namespace druvo::executor

namespace druvo::executor {
namespace {

std::size_t thread_count() {
  std::size_t n = 0;
  std::error_code ec;
  for (fs::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec)) ++n;
  return n;
}

TEST(EnsureRequests, AFocusStormRunsOneEnsureAtATimeOnOneThread) {
  Fixture f;
  TempDir dir;
  auto peer = LoopbackPeer::replying(kHealthy);
  Supervisor s = supervisor_of(*peer, dir);
  const std::size_t before = thread_count();
  // Hundreds of focus gains in a row, as fast as the window can send them.
  for (int i = 0; i < 500; ++i) s.request(f.state, false);
  const std::size_t during = thread_count();
  std::this_thread::sleep_for(1500ms);
  auto events = f.app.events();
  // Each ensure made one health check and one refresh, one after another;
  // requests that came while one ran were merged into the next.
  EXPECT_GE(events.size(), 1u);
  EXPECT_LE(events.size(), 10u) << "requests made while one ran were not merged";
  for (const std::string& e : events) EXPECT_EQ(e, event("ready", "Executor healthy"));
  EXPECT_EQ(peer->requests().size(), 2 * events.size());
  EXPECT_LE(during, before + 1) << "one worker thread, not one per request";
  s.shut_down();
  // A joined thread can stay listed for a moment while the system releases
  // it; one that was never joined stays for good.
  for (int i = 0; i < 100 && thread_count() > before; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_LE(thread_count(), before) << "the worker is gone after shut_down";
}

TEST(EnsureRequests, ExitWhileAnEnsurePollsASilentExecutorStopsItAndItsWorker) {
  TempDir dir;
  fs::path never = never_answering_program(dir);
  auto o = options_for(druvo::testing::free_loopback_port(), never);
  std::vector<std::string> events;
  {
    auto f = std::make_unique<Fixture>();
    Supervisor s(o);
    s.request(f->state, true);
    auto until = std::chrono::steady_clock::now() + 10s;
    while (f->app.events().empty() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(20ms);
    ASSERT_EQ(f->app.events(), (std::vector<std::string>{event("starting", "Starting local executor...")}));
    std::this_thread::sleep_for(700ms);  // inside the polls
    auto t0 = std::chrono::steady_clock::now();
    s.shut_down();
    DRUVO_EXPECT_WITHIN(std::chrono::steady_clock::now() - t0, 1500ms) << "the polls stopped at their next step";
    s.request(f->state, true);  // after shut_down: nothing
    events = f->app.events();
    // The state and its application handle go now; the worker that read
    // them is already joined (under the sanitizers a late read would show).
    f.reset();
  }
  EXPECT_EQ(events, (std::vector<std::string>{event("starting", "Starting local executor...")}));
}

}  // namespace
}  // namespace druvo::executor
