// The real shell under a virtual display, with the real executor companion
// beside it on a port of the test's own: an executor that dies is reaped and
// started again by the shell by itself, with no window gaining focus.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>

#include "core/json.hpp"
#include "executor/probes.hpp"
#include "platform/environment.hpp"
#include "platform/process.hpp"
#include "support/loopback_peer.hpp"
#include "support/process_tree.hpp"
#include "support/temp_home.hpp"
#include "support/timing.hpp"

namespace druvo {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The children of `parent` called `name`, by pid, with the state letter the
// system shows for each ('Z' for one that ended and was not reaped).
std::map<platform::ProcessId, char> children_named(platform::ProcessId parent, const std::string& name) {
  std::map<platform::ProcessId, char> found;
  for (const auto& [pid, info] : testing::read_processes()) {
    if (info.parent == parent && info.name == name) found[pid] = info.state;
  }
  return found;
}

// Polls `done` until it holds or `limit` passes; answers whether it held.
template <class Done>
bool wait_until(Done done, std::chrono::milliseconds limit) {
  auto until = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// The shell, its standard error appended to `err`; ended when this goes.
struct OwnShell {
  Result<platform::ChildProcess> started;
  OwnShell(const fs::path& program, std::map<std::string, std::string> env, const fs::path& err)
      : started(platform::spawn({{program.string()},
                                 std::move(env),
                                 std::nullopt,
                                 platform::Stream::null(),
                                 platform::Stream::null(),
                                 platform::Stream::append_to(err)})) {}
  ~OwnShell() {
    if (started.ok()) (void)started->terminate_and_wait(5000ms);
  }
};

TEST(GuiShell, AKilledExecutorIsReapedAndStartedAgainAtOnceThenWithABackOff) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  testing::TempHome home;
  home.write_config(Json{{"guiScenario", "quiet"}}.dump());
  const fs::path err = home.path() / "shell.err";

  // The shell and the executor side by side, as they are installed.
  const fs::path app = home.path() / "app";
  fs::create_directories(app);
  const fs::path shell_program = app / fs::path(DRUVO_GUI_FIXTURE_SHELL).filename();
  fs::copy_file(DRUVO_GUI_FIXTURE_SHELL, shell_program);
  fs::copy_file(testing::bin_dir() / "druvo-executor", app / "druvo-executor");

  const std::uint16_t port = testing::free_loopback_port();
  const executor::Endpoint endpoint{"127.0.0.1", port};
  auto env = platform::env_all();
  env["DRUVO_EXECUTOR_PORT"] = std::to_string(port);  // the shell's probes and the executor it starts
  OwnShell running(shell_program, env, err);
  ASSERT_TRUE(running.started.ok()) << running.started.error();
  platform::ChildProcess& shell = *running.started;

  auto executors = [&] { return children_named(shell.pid(), "druvo-executor"); };
  auto one_healthy_executor = [&] {
    auto now = executors();
    return now.size() == 1 && now.begin()->second != 'Z' && executor::executor_healthy(endpoint);
  };
  ASSERT_TRUE(wait_until(one_healthy_executor, testing::patience(30000ms)))
      << "the shell's first start did not answer\n"
      << testing::read_file(err);

  // Killed five times in a row, each time as soon as it is back: at once the
  // first time, then after 1, 2, 4 and 8 s.
  const std::chrono::milliseconds waits[] = {0ms, 1000ms, 2000ms, 4000ms, 8000ms};
  for (int kill = 0; kill < 5; ++kill) {
    const platform::ProcessId old = executors().begin()->first;
    const auto killed_at = Clock::now();
    ASSERT_EQ(::kill(old, SIGKILL), 0);

    // Reaped at once, also while its next start waits.
    EXPECT_TRUE(wait_until([&] { return executors().count(old) == 0; }, testing::patience(1000ms)))
        << "kill " << kill + 1 << ": pid " << old << " is still there as " << executors()[old];
    ASSERT_TRUE(wait_until([&] { return one_healthy_executor() && executors().count(old) == 0; },
                           waits[kill] + testing::patience(6000ms)))
        << "kill " << kill + 1 << ": no new executor answered\n"
        << testing::read_file(err);
    auto back_after = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - killed_at);
    std::printf("kill %d: back and healthy after %lld ms\n", kill + 1, static_cast<long long>(back_after.count()));
    EXPECT_GE(back_after, waits[kill]) << "kill " << kill + 1;
    if (kill == 0) {
      DRUVO_EXPECT_WITHIN(back_after, 2000ms) << "the first start again is at once";
    }
    for (const auto& [pid, state] : executors()) EXPECT_NE(state, 'Z') << "pid " << pid;
    ASSERT_FALSE(shell.try_wait()) << "the shell ended\n" << testing::read_file(err);
  }

  // Each end is in the shell's log with the wait that followed it.
  const std::string log = testing::read_file(err);
  std::size_t ends = 0;
  for (std::size_t at = 0; (at = log.find("ended with code 137 after ", at)) != std::string::npos; ++at) ++ends;
  EXPECT_EQ(ends, 5u) << log;
  for (const char* when : {"at once", "in 1 s", "in 2 s", "in 4 s", "in 8 s"}) {
    EXPECT_NE(log.find(std::string("; starting it again ") + when + "\n"), std::string::npos) << when << "\n" << log;
  }

  // Quitting ends the executor with the shell, and nothing starts another.
  ASSERT_TRUE(shell.terminate().ok());
  ASSERT_TRUE(wait_until([&] { return shell.try_wait().has_value(); }, testing::patience(10000ms)))
      << "the shell did not end";
  EXPECT_EQ(*shell.try_wait(), 0) << log;
  EXPECT_FALSE(executor::executor_port_open(endpoint)) << "an executor outlived the shell";
  EXPECT_EQ(testing::read_file(err).find("starting it again", log.size()), std::string::npos);
}

}  // namespace
}  // namespace druvo
