/*
 * Starts real shell processes, puts them in an AppState and checks that shutdown_children ends
 * them and empties the slots. The outcome is judged by pid through /proc, because the handles are
 * gone after a shutdown; pids are therefore noted before a child is moved into the state. Further
 * tests cover grandchildren, a child that ignores SIGTERM, one already dead, a group whose leader
 * has exited, and a poisoned object.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>
#include "support/timing.hpp"

#include <chrono>
#include <thread>

#include "platform/process.hpp"
#include "shutdown.hpp"
#include "support/process_tree.hpp"

namespace druvo {
namespace {
using namespace std::chrono_literals;

// A script that begins with exec replaces the shell, so the child's pid is then the sleeping
// program itself.
platform::ChildProcess start(const std::string& script, platform::Stream out = platform::Stream::null()) {
  platform::SpawnOptions o;
  o.argv = {"/bin/sh", "-c", script};
  o.out = out;
  auto child = platform::spawn(o);
  EXPECT_TRUE(child.ok()) << child.error();
  return std::move(child).value();
}

// Running, and not a zombie waiting for a parent that is not ours to reap it.
bool alive(pid_t pid) {
  // Signal 0 sends nothing and just tests whether the pid exists; a zombie passes too, hence the
  // state check below.
  if (::kill(pid, 0) != 0) return false;
  const std::string text = testing::read_proc_file("/proc/" + std::to_string(pid) + "/stat");
  if (text.empty()) return false;  // it ended, and was reaped, since the signal
  // The program name in parentheses may itself hold a ')', so the last one is searched for; the
  // state letter follows after one space. In "12 (a) b) Z 1" it is Z.
  auto close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() || text[close + 2] != 'Z';
}

TEST(Shutdown, EndsAndReapsEveryHeldChild) {
  AppState state;
  std::vector<pid_t> pids;
  {
    // The block releases the lock before shutdown_children needs the same object.
    auto lock = state.convex.lock();
    *lock = start("exec sleep 30");
    pids.push_back((*lock)->pid());
  }
  {
    auto lock = state.executor.lock();
    *lock = start("exec sleep 30");
    pids.push_back((*lock)->pid());
  }
  {
    auto lock = state.agents.lock();
    for (const char* id : {"a", "b", "c"}) {
      auto child = start("exec sleep 30");
      pids.push_back(child.pid());
      lock->emplace(id, std::move(child));
    }
  }
  auto t0 = std::chrono::steady_clock::now();
  shutdown_children(state, 2000ms);
  DRUVO_EXPECT_WITHIN(std::chrono::steady_clock::now() - t0, 5s);
  for (pid_t pid : pids) EXPECT_FALSE(alive(pid)) << pid;  // reaped: not even a zombie
  EXPECT_FALSE(state.convex.lock()->has_value());
  EXPECT_FALSE(state.executor.lock()->has_value());
  EXPECT_TRUE(state.agents.lock()->empty());
}

TEST(Shutdown, ADeadChildCountsAsDone) {
  AppState state;
  auto child = start("exit 0");
  pid_t pid = child.pid();
  // Time for the shell to exit; nobody has waited for it, so the shutdown meets a zombie.
  std::this_thread::sleep_for(100ms);
  *state.executor.lock() = std::move(child);
  shutdown_children(state, 2000ms);
  EXPECT_FALSE(alive(pid));
  EXPECT_FALSE(state.executor.lock()->has_value());
}

TEST(Shutdown, EndsWhatAChildStartedAndOneThatIgnoresTerm) {
  AppState state;
  // The agent starts a grandchild and prints its pid; the executor ignores SIGTERM.
  auto agent = start("sleep 30 & echo $!; wait", platform::Stream::pipe());
  // Zeroed and read one byte short, so stol sees a terminated string.
  char buf[32] = {};
  auto got = agent.stdout_pipe().read_some(buf, sizeof buf - 1);
  ASSERT_TRUE(got.ok() && *got > 0);
  pid_t grandchild = static_cast<pid_t>(std::stol(buf));
  state.agents.lock()->emplace("agent", std::move(agent));
  auto stubborn = start("trap '' TERM; while :; do sleep 0.05; done");
  pid_t stubborn_pid = stubborn.pid();
  *state.executor.lock() = std::move(stubborn);

  shutdown_children(state, 300ms);
  EXPECT_FALSE(alive(stubborn_pid));
  // The grandchild is not this process's own child and cannot be waited for, so its end is polled
  // for, up to about a second.
  for (int i = 0; i < 100 && alive(grandchild); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(alive(grandchild));
}

TEST(ChildProcess, EndingAChildWhoseLeaderExitedStillEndsItsGroup) {
  auto child = start("sleep 30 & echo $!", platform::Stream::pipe());
  char buf[32] = {};
  auto got = child.stdout_pipe().read_some(buf, sizeof buf - 1);
  ASSERT_TRUE(got.ok() && *got > 0);
  pid_t orphan = static_cast<pid_t>(std::stol(buf));
  ASSERT_TRUE(child.wait().ok());  // the leader is gone, its group lives on
  ASSERT_TRUE(alive(orphan));
  ASSERT_TRUE(child.kill().ok());
  for (int i = 0; i < 100 && alive(orphan); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(alive(orphan));
}

TEST(Shutdown, APoisonedObjectIsLeftRunning) {
  AppState state;
  auto child = start("exec sleep 30");
  pid_t pid = child.pid();
  state.agents.lock()->emplace("a", std::move(child));
  state.agents.poison();
  shutdown_children(state, 500ms);
  EXPECT_TRUE(alive(pid));
  auto lock = state.agents.lock();
  // The shutdown left this child alone, so the test has to end it itself.
  ASSERT_EQ(lock->size(), 1u);
  ASSERT_TRUE(lock->at("a").terminate_and_wait(1000ms).ok());
}

}  // namespace
}  // namespace druvo
