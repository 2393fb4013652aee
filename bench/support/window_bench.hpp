#pragma once
// What every window benchmark does before and when it fails: it runs under
// a display, needs the dev back end's port free, and ends with the log that
// says why a step failed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "display.hpp"
#include "gui/desktop_session.hpp"
#include "support/temp_home.hpp"

namespace druvo::bench {

// Ends the benchmark `name`: what failed, then the log that says why.
[[noreturn]] inline void fail(const char* name, const std::string& what, const std::filesystem::path& log) {
  std::fprintf(stderr, "%s: %s\n%s\n", name, what.c_str(), druvo::testing::read_file(log).c_str());
  std::exit(1);
}

// Zero when the benchmark `name` can run here; else its exit status, said on
// stderr: no display could be had (1), or the dev back end's port is taken (2).
inline int cannot_run(const char* name, int backend_port) {
  if (!ensure_display()) return 1;
  if (druvo::gui_testing::listening_on(backend_port)) {
    std::fprintf(stderr, "%s: port %d is taken; the dev back end needs it\n", name, backend_port);
    return 2;
  }
  return 0;
}

}  // namespace druvo::bench
