#pragma once
// Benchmarks that open windows run themselves again under Xvfb, with a
// session bus of their own, when there is no display.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace druvo::bench {

// Returns when there is a display; otherwise replaces this process with
// itself under xvfb-run and only comes back (answering false) when that fails.
inline bool ensure_display() {
  if (std::getenv("DISPLAY")) return true;
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<const char*> args = {"xvfb-run",         "-a", "-s",         "-screen 0 1920x1080x24",
                                   "dbus-run-session", "--", self.c_str(), nullptr};
  execvp("xvfb-run", const_cast<char* const*>(args.data()));
  std::perror("xvfb-run");
  return false;
}

}  // namespace druvo::bench
