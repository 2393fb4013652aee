#include "support/process_tree.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace druvo::testing {
namespace {

// A process's file opened before the process ended and was reaped fails to
// read (ESRCH): the reader gives nothing rather than throwing out of a test
// that watches processes come and go. Each process is read with its state.
TEST(ProcessTree, AProcessThatEndsWhileItsFilesAreReadReadsAsNothing) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::pause();
    ::_exit(0);
  }
  const std::string stat = "/proc/" + std::to_string(child) + "/stat";
  std::ifstream opened(stat);
  ASSERT_TRUE(opened.is_open());
  ::kill(child, SIGKILL);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);

  std::string text = "unread";
  EXPECT_NO_THROW(text = read_rest(opened));
  EXPECT_EQ(text, "");
  EXPECT_EQ(read_proc_file(stat), "");
  EXPECT_EQ(resident_kib(child), -1);
  EXPECT_GT(resident_kib(::getpid()), 0);

  const auto all = read_processes();
  ASSERT_TRUE(all.count(::getpid()));
  EXPECT_EQ(all.at(::getpid()).state, 'R');
  EXPECT_FALSE(all.count(child));
}

}  // namespace
}  // namespace druvo::testing
