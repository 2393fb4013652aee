/*
 * Checks how a process's status text is read and how running children are listed. The first test
 * gives the parser fixed texts in the layout of Linux's /proc status files, so it needs no live
 * process. The second forks a child and follows it from running, through ended but unreaped, to
 * reaped.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/child_processes.hpp"
#include "platform/process.hpp"

namespace druvo::platform {
namespace {

TEST(ProcessStatus, ReadsNameStateParentAndPrivateMemory) {
  struct Case {
    const char* what;
    std::string text;
    std::optional<ProcessStatus> expected;
  };
  // The kernel cuts a process name to 15 characters, hence "WebKitWebProces". Private memory is
  // RssAnon, not the larger VmRSS.
  const std::string web =
      "Name:\tWebKitWebProces\nUmask:\t0022\nState:\tR (running)\nTgid:\t4882\nPid:\t4882\nPPid:\t4811\n"
      "VmRSS:\t 2839872 kB\nRssAnon:\t 2712004 kB\nRssFile:\t  121540 kB\n";
  const Case cases[] = {
      {"a web process", web, ProcessStatus{"WebKitWebProces", 'R', 4811, 2712004}},
      {"one that ended, not reaped", "Name:\tbwrap\nState:\tZ (zombie)\nPPid:\t12\n",
       ProcessStatus{"bwrap", 'Z', 12, std::nullopt}},
      {"a name with spaces and a colon", "Name:\ta b:c\nState:\tS (sleeping)\nPPid:\t1\nRssAnon:\t0 kB\n",
       ProcessStatus{"a b:c", 'S', 1, 0}},
      {"memory not a number", "Name:\tx\nState:\tS (sleeping)\nPPid:\t1\nRssAnon:\t? kB\n",
       ProcessStatus{"x", 'S', 1, std::nullopt}},
      {"empty (the process has gone)", "", std::nullopt},
      {"no parent", "Name:\tx\nState:\tS (sleeping)\n", std::nullopt},
      {"a parent that is not a number", "Name:\tx\nPPid:\tz\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto got = parse_process_status(c.text);
    // Both must agree before either is dereferenced. A missing parent voids the result; missing
    // memory does not.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->name, c.expected->name);
    EXPECT_EQ(got->state, c.expected->state);
    EXPECT_EQ(got->parent, c.expected->parent);
    EXPECT_EQ(got->private_kib, c.expected->private_kib);
  }
}

TEST(RunningChildren, ListsAChildWhileItRunsAndNotOnceItEnded) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must never return into the test runner, so it waits for the signal here.
  if (child == 0) {
    ::pause();
    ::_exit(0);
  }
  auto children = running_children();
  EXPECT_NE(std::find(children.begin(), children.end(), child), children.end());
  auto status = process_status(child);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->parent, ::getpid());
  EXPECT_TRUE(status->private_kib.has_value());

  ::kill(child, SIGKILL);
  // Ended, not yet reaped: no longer a running child.
  for (int i = 0; i < 500; ++i) {
    // The kill returns before the child has ended, so this polls for up to 500 times 2 ms, one
    // second.
    auto now = process_status(child);
    if (!now || now->state == 'Z') break;
    ::usleep(2000);
  }
  children = running_children();
  EXPECT_EQ(std::find(children.begin(), children.end(), child), children.end());
  ::waitpid(child, nullptr, 0);
  // Reaping removes the process entry, so there is nothing left to read.
  EXPECT_FALSE(process_status(child).has_value());
}

}  // namespace
}  // namespace druvo::platform
