/*
 * Wraps run_capture so that a failed start or a non-zero exit code becomes a recorded test
 * failure, while the calling test goes on with whatever string comes back.
 */
#include "support/run_program.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/process.hpp"

namespace druvo::testing {

std::string run_program(const std::vector<std::string>& argv, const std::filesystem::path& cwd) {
  auto out = platform::run_capture(argv, {std::nullopt, cwd, std::chrono::milliseconds(20000)});
  if (!out) {
    ADD_FAILURE() << argv[0] << " did not run: " << out.error();
    return {};
  }
  EXPECT_EQ(out->exit_code, 0) << argv[0] << ": " << out->stderr_text;
  return out->stdout_text;
}

}  // namespace druvo::testing
