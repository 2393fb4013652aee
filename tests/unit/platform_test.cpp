/*
 * Exercises the system layer with real processes, pipes, files, environment variables and threads.
 * Commands such as sh and cat run as children, and temporary folders keep the files apart from the
 * user's own. Some steps change the environment of the test process itself, so their order within
 * a test matters.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include "support/timing.hpp"

#include <thread>

#include "platform/big_stack_thread.hpp"
#include "platform/environment.hpp"
#include "platform/folders.hpp"
#include "platform/host.hpp"
#include "platform/process.hpp"
#include "support/temp_home.hpp"

namespace druvo::platform {
namespace {
using namespace std::chrono_literals;

TEST(RunCapture, CapturesBothStreamsExitCodeEnvironmentAndFolder) {
  druvo::testing::TempDir dir;
  RunOptions o;
  o.env = std::map<std::string, std::string>{{"PATH", "/usr/bin:/bin"}, {"GREETING", "hé llo"}};
  o.cwd = dir.path();
  // Each part of the script shows one thing: the variable, the folder, the second stream and the
  // exit code. A code of 3 is still an ok result, since only a failure to run is an error.
  auto r = run_capture({"sh", "-c", "echo \"$GREETING\"; pwd; echo oops >&2; exit 3"}, o);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->exit_code, 3);
  EXPECT_FALSE(r->timed_out);
  EXPECT_EQ(r->stdout_text, "hé llo\n" + dir.path().string() + "\n");
  EXPECT_EQ(r->stderr_text, "oops\n");
}

TEST(RunCapture, ATimeOutEndsTheWholeGroup) {
  RunOptions o;
  o.timeout = 300ms;
  auto t0 = std::chrono::steady_clock::now();
  // One sleep runs in the background, so the shell has children of its own. Ending only the shell
  // would leave them holding the output streams open for up to 20 seconds; the 3 second limit
  // below catches that.
  auto r = run_capture({"sh", "-c", "sleep 20 & sleep 20"}, o);
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r->timed_out);
  DRUVO_EXPECT_WITHIN(std::chrono::steady_clock::now() - t0, 3s);
}

TEST(RunCapture, AMissingProgramIsAnError) {
  auto r = run_capture({"druvo-no-such-program-xyz"}, {});
  ASSERT_FALSE(r.ok());
  // The error has to name the program, or the user could not tell what is missing.
  EXPECT_NE(r.error().find("druvo-no-such-program-xyz"), std::string::npos);
}

// The parent's pipe ends carry bytes both ways, a moved child keeps them,
// and an end once closed answers with an error rather than touching a
// descriptor number the system may have handed out again.
TEST(ChildPipes, CarryBytesBothWaysAndAClosedEndIsAnError) {
  SpawnOptions o;
  o.argv = {"cat"};
  o.in = Stream::pipe();
  o.out = Stream::pipe();
  auto spawned = spawn(o);
  ASSERT_TRUE(spawned.ok()) << spawned.error();
  ChildProcess child = std::move(*spawned);
  // No pipe was asked for on the error stream, so the parent has no open end for it.
  EXPECT_FALSE(child.stderr_pipe().is_open());
  const std::string text(100000, 'x');  // more than a pipe holds at once
  // Writing needs its own thread. cat stops reading once its output pipe is full, so a single
  // thread that wrote all the text before reading would block for good.
  std::thread writer([&] {
    EXPECT_TRUE(child.stdin_pipe().write_all(text).ok());
    child.stdin_pipe().close();
  });
  std::string echoed;
  char buf[4096];
  for (;;) {
    auto got = child.stdout_pipe().read_some(buf, sizeof buf);
    ASSERT_TRUE(got.ok()) << got.error();
    // Zero bytes means the end of the stream. It comes only because the writer closes its end,
    // which lets cat finish and exit.
    if (*got == 0) break;
    echoed.append(buf, *got);
  }
  writer.join();
  EXPECT_EQ(echoed.size(), text.size());
  // wait is called twice when the first call succeeds, so a finished child must give its exit code
  // again.
  EXPECT_EQ(child.wait().ok() ? *child.wait() : -1, 0);
  EXPECT_FALSE(child.stdin_pipe().write_all("late").ok());
  child.stdout_pipe().close();
  EXPECT_FALSE(child.stdout_pipe().read_some(buf, sizeof buf).ok());
}

TEST(FindProgram, SearchesTheGivenPathInOrder) {
  druvo::testing::TempDir a, b;
  for (auto* d : {&a, &b}) {
    druvo::testing::write_file(d->path() / "tool", "#!/bin/sh\n");
    std::filesystem::permissions(d->path() / "tool", std::filesystem::perms::owner_all);
  }
  druvo::testing::write_file(a.path() / "plain", "not executable");
  // The list starts with two empty entries, which must not stop the search. Both folders hold
  // "tool", so finding the one in a shows that the order counts.
  std::string list = "::" + a.path().string() + ":" + b.path().string();
  EXPECT_EQ(find_program("tool", list), a.path() / "tool");
  EXPECT_EQ(find_program("plain", list), std::nullopt);
  EXPECT_EQ(find_program("tool", ""), std::nullopt);
  // A name with a slash is taken as a path, so it is found even with an empty list.
  EXPECT_EQ(find_program((b.path() / "tool").string(), ""), b.path() / "tool");
}

TEST(Folders, HomeAndAppDataFollowTheEnvironment) {
  druvo::testing::TempHome home;
  EXPECT_EQ(home_folder(), home.path());
  EXPECT_EQ(app_data_folder("com.example.app"), home.path() / ".local/share/com.example.app");
  ::setenv("XDG_DATA_HOME", "/data/x", 1);
  // An absolute XDG_DATA_HOME replaces the default under the home folder. The relative value set
  // next is ignored, and that is checked before HOME is changed, because the expected path is
  // still built from it.
  EXPECT_EQ(app_data_folder("id"), std::filesystem::path("/data/x/id"));
  ::setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(app_data_folder("id"), home.path() / ".local/share/id");
  ::setenv("HOME", "not/absolute", 1);
  auto fallback = home_folder();  // the password database's
  ASSERT_TRUE(fallback.has_value());
  EXPECT_TRUE(fallback->is_absolute());
  EXPECT_FALSE(machine_name().empty());
}

TEST(BigStackThread, RunsWorkOnAnEightMebibyteStack) {
  size_t stack = 0;
  auto r = druvo::platform::run_on_thread_with_stack(druvo::platform::kContextStackBytes, [&] {
    // pthread_getattr_np reports the running thread's real attributes, so it must be called inside
    // the work; the filled attr is destroyed afterwards.
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
  });
  ASSERT_TRUE(r.ok());
  // The system may give more stack than was asked for, so only the lower bound is checked.
  EXPECT_GE(stack, druvo::platform::kContextStackBytes);
  // An exception cannot cross threads by itself; one that left the thread function would end the
  // process. The helper has to carry it over and throw it again in the caller, with its type kept.
  EXPECT_THROW((void)druvo::platform::run_on_thread_with_stack(druvo::platform::kContextStackBytes,
                                                               [] { throw std::runtime_error("context failed"); }),
               std::runtime_error);
}

}  // namespace
}  // namespace druvo::platform
