/*
 * Stands in for real programs with shell scripts and observes their effects. FakeBin::add goes
 * through write_script, while read_lines and process_alive each take one look without waiting, so
 * a test wraps them in eventually to wait for a result.
 */
#include "support/fake_tools.hpp"

#include <fstream>
#include <sstream>
#include <thread>

namespace druvo::testing {
namespace fs = std::filesystem;

void write_script(const fs::path& path, const std::string& body) {
  fs::create_directories(path.parent_path());
  write_file(path, "#!/bin/sh\n" + body + "\n");
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

fs::path FakeBin::add(const std::string& name, const std::string& body) const {
  fs::path p = path() / name;
  write_script(p, body);
  return p;
}

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the clock, so it runs at least once even with a zero limit.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::vector<std::string> read_lines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

bool process_alive(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return false;
  // "<pid> (<name>) <state> …": the state follows the last ')'.
  auto close = stat.rfind(')');
  // In "42 (a) b) S 1" the last ')' is at index 8 and the state at 10; a search from the front
  // would stop inside the name.
  if (close == std::string::npos || close + 2 >= stat.size()) return false;
  char state = stat[close + 2];
  return state != 'Z' && state != 'X';
}

}  // namespace druvo::testing
