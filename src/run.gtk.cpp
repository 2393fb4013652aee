// The windowed shell's entry: one windowed run (src/windowed/), and the
// restart an installed update asks for once it has ended.
#include <cstdio>
#include <filesystem>
#include <optional>

#include "generated/web_assets.hpp"
#include "platform/self_process.hpp"
#include "run.hpp"
#include "run_windowed.hpp"
#include "windowed/windowed_run.hpp"

namespace druvo {

namespace fs = std::filesystem;

int run_windowed(const WindowedRunOptions& options, int argc, char** argv) {
  std::optional<WindowedRun> windowed;
  try {
    windowed.emplace(options);
  } catch (const StartFailure& failure) {
    return failure.code;
  }
  int code = windowed->run();
  bool restart = windowed->restart_requested();
  fs::path executable = windowed->executable();
  windowed.reset();
  if (restart) {
    // A new instance of this program in place of this one: the file at the
    // path it was started from, which an installed update has replaced
    // (the running image, /proc/self/exe, is still the old one).
    Error failed = platform::replace_process(executable.empty() ? fs::path("/proc/self/exe") : executable, argv);
    std::fprintf(stderr, "[druvo] restart failed: %s\n", failed.text.c_str());
    return 1;
  }
  (void)argc;
  return code;
}

int run(int argc, char** argv) {
  WindowedRunOptions options;
  options.assets = &generated::web_asset_table();
#ifndef NDEBUG
  options.use_dev_url = true;
#endif
  return run_windowed(options, argc, argv);
}

}  // namespace druvo
