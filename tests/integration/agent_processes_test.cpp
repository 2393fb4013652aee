// Agent processes with a fake npx on a temporary PATH.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "app_state.hpp"
#include "commands/agents/agent.hpp"
#include "dispatch/dispatcher.hpp"
#include "shutdown.hpp"
#include "support/fake_tools.hpp"

namespace druvo::commands::agent {
namespace {
using namespace std::chrono_literals;
using druvo::testing::eventually;
using druvo::testing::FakeBin;
using druvo::testing::process_alive;
using druvo::testing::read_lines;
using druvo::testing::ScopedEnv;

// A fake npx: records its arguments under the agent id (its third
// argument); a script path containing "quick" exits at once, any other
// starts a child of its own and waits for it.
struct Agents {
  // Members are built in this order, so the folder exists before path asks for its name. They go
  // in reverse, so state is destroyed while PATH and the folder are still in place.
  FakeBin bin;
  ScopedEnv path{"PATH", bin.dir()};
  AppState state;

  Agents() {
    // PATH holds nothing but this folder, so sleep and mv are called by full path. The child's PID
    // is written to a .tmp file and renamed, so whoever sees child.scout can read a whole number
    // from it. The closing wait keeps the script alive as the parent of its sleep.
    bin.add("npx", "cd \"" + bin.dir() +
                       "\" || exit 9\nprintf '%s\\n' \"$@\" > \"args.$3\"\n"
                       "case \"$2\" in *quick*) exit 0;; esac\n"
                       "/bin/sleep 300 & echo $! > \"child.$3.tmp\"; /bin/mv \"child.$3.tmp\" \"child.$3\"; wait");
  }
  // Runs before the members are destroyed, so agents that a test leaves running, even after a
  // failed ASSERT, are ended while state still holds them.
  ~Agents() { shutdown_children(state, 1s); }

  CommandResult call(const char* name, Json args = Json::object()) {
    Payload p;
    p.value = std::move(args);
    return run_command(*find_command(name), p, state);
  }
  CommandResult start(const std::string& id, const std::string& script = "agent.ts") {
    return call("start_agent", {{"agentId", id}, {"scriptPath", script}});
  }
  CommandResult stop(const std::string& id) { return call("stop_agent", {{"agentId", id}}); }
  std::vector<std::string> list() {
    auto r = call("list_running_agents");
    EXPECT_TRUE(r.ok()) << r.error();
    auto ids = r.ok() ? r->get<std::vector<std::string>>() : std::vector<std::string>{};
    // Sorted so that the expected lists don't depend on the order in which the command returns the
    // ids.
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  int child_of(const std::string& id) {
    auto file = bin.path() / ("child." + id);
    // start can return before the script has written its files, hence the wait. The -1 for a file
    // that never comes fails the caller's check for a PID above 0.
    if (!eventually([&] { return std::filesystem::exists(file); })) return -1;
    return std::stoi(read_lines(file).at(0));
  }
  int pid_of(const std::string& id) {
    // The lock is held until the return, because the iterator points into the guarded map.
    auto lock = state.agents.lock();
    auto it = lock->find(id);
    return it == lock->end() ? -1 : it->second.pid();
  }
};

std::string text_of(const CommandResult& r) { return r.ok() ? r->get<std::string>() : "error: " + r.error(); }

TEST(AgentProcesses, StartTwiceThenStopEndsTheAgentAndWhatItStarted) {
  Agents a;
  EXPECT_EQ(a.list(), std::vector<std::string>{});
  auto first = a.start("scout");
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_EQ(text_of(first), "Started agent 'scout' with PID " + std::to_string(a.pid_of("scout")));
  EXPECT_EQ(text_of(a.start("scout", "other.ts")), "error: Agent 'scout' is already running");
  int child = a.child_of("scout");
  ASSERT_GT(child, 0);
  // The script writes args.scout before child.scout, so after child_of the arguments are complete.
  // They still name agent.ts, not the other.ts of the refused second start.
  EXPECT_EQ(read_lines(a.bin.path() / "args.scout"), (std::vector<std::string>{"tsx", "agent.ts", "scout"}));

  // Ids are compared exactly; the empty id is one like any other.
  EXPECT_TRUE(a.start("Scout").ok());
  EXPECT_TRUE(a.start("").ok());
  EXPECT_EQ(a.list(), (std::vector<std::string>{"", "Scout", "scout"}));

  // Read before the stop, which drops the entry; afterwards pid_of would give -1.
  int leader = a.pid_of("scout");
  EXPECT_EQ(text_of(a.stop("scout")), "Stopped agent 'scout'");
  EXPECT_TRUE(eventually([&] { return !process_alive(leader) && !process_alive(child); }))
      << "the agent or its child outlived the stop";
  EXPECT_EQ(text_of(a.stop("scout")), "error: Agent 'scout' is not running");
  EXPECT_EQ(a.list(), (std::vector<std::string>{"", "Scout"}));
}

TEST(AgentProcesses, AnAgentThatEndedByItselfStaysUntilListedOrStopped) {
  Agents a;
  ASSERT_TRUE(a.start("q1", "quick.ts").ok());
  ASSERT_TRUE(a.start("q2", "quick.ts").ok());
  int q1 = a.pid_of("q1");
  ASSERT_TRUE(eventually([&] { return !process_alive(q1); }));
  std::this_thread::sleep_for(50ms);
  // The entry alone decides: q1's process has ended, yet its id stays taken until a stop or a
  // listing removes it.
  EXPECT_EQ(text_of(a.start("q1", "quick.ts")), "error: Agent 'q1' is already running");
  EXPECT_EQ(text_of(a.stop("q1")), "Stopped agent 'q1'");

  // Listing is what drops ended agents. It is repeated because only q1 was waited for, and q2 may
  // still be on its way out.
  ASSERT_TRUE(eventually([&] { return a.list().empty(); })) << "an ended agent is still listed";
  EXPECT_EQ(text_of(a.stop("q2")), "error: Agent 'q2' is not running");
  EXPECT_TRUE(a.start("q2", "quick.ts").ok());
}

TEST(AgentProcesses, StartFailuresStoreNothing) {
  Agents a;
  EXPECT_EQ(text_of(a.start("x", "-e")), "error: Failed to start agent: the script path must not begin with \"-\"");
  EXPECT_FALSE(std::filesystem::exists(a.bin.path() / "args.x"));
  std::filesystem::remove(a.bin.path() / "npx");
  EXPECT_EQ(text_of(a.start("x")), "error: Failed to start agent: program not found");
  EXPECT_EQ(a.list(), std::vector<std::string>{});
  EXPECT_EQ(text_of(a.call("stop_agent", {{"agentId", 5}})),
            "error: invalid args `agentId` for command `stop_agent`: invalid type: integer `5`, expected a string");
}

TEST(AgentProcesses, APoisonedLockIsReportedAndNothingRuns) {
  Agents a;
  a.state.agents.poison();
  for (const auto& r : {a.start("x"), a.stop("x"), a.call("list_running_agents")}) {
    EXPECT_EQ(text_of(r), "error: poisoned lock: another task failed inside");
  }
  EXPECT_FALSE(std::filesystem::exists(a.bin.path() / "args.x"));
}

}  // namespace
}  // namespace druvo::commands::agent
