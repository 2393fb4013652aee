#pragma once
// Fake programs for tests: small shell scripts in a temporary folder, and
// waiting for what they do. (ScopedEnv in temp_home.hpp sets their PATH.)
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_home.hpp"

namespace druvo::testing {

// A folder of executable scripts.
class FakeBin {
 public:
  const std::filesystem::path& path() const { return dir_.path(); }
  std::string dir() const { return dir_.path().string(); }
  // Writes `name` as "#!/bin/sh\n" + body, executable; answers its path.
  std::filesystem::path add(const std::string& name, const std::string& body) const;

 private:
  TempDir dir_;
};

// Writes an executable "#!/bin/sh" script at `path`, creating its folders.
void write_script(const std::filesystem::path& path, const std::string& body);

// Polls `done` every 10 ms until it holds or `limit` has passed.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));

// The lines of a file (without their line feeds); empty when it is missing.
std::vector<std::string> read_lines(const std::filesystem::path& p);

// Whether a process with this id exists and has not ended (zombies count as ended).
bool process_alive(int pid);

}  // namespace druvo::testing
