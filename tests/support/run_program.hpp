#pragma once
// Running a helper program (tar, minisign, …) from a test.
#include <filesystem>
#include <string>
#include <vector>

namespace druvo::testing {

// Runs `argv` in `cwd` for at most 20 s and answers its standard output. A
// program that cannot start or ends with a non-zero code is a (non-fatal)
// test failure naming it; its standard error is shown.
std::string run_program(const std::vector<std::string>& argv, const std::filesystem::path& cwd);

}  // namespace druvo::testing
