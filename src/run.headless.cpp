// Start-up and exit of the shell while it has no window of its own: the
// state objects and the dispatcher are made as in the windowed shell, and
// the process waits for SIGINT or SIGTERM, then runs the exit steps.
#include <signal.h>

#include <cstdio>

#include "app_state.hpp"
#include "commands/config_file.hpp"
#include "dispatch/dispatcher.hpp"
#include "executor/supervision.hpp"
#include "headless_app.hpp"
#include "run.hpp"
#include "shutdown.hpp"

namespace druvo {

int run(int, char**) {
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  AppState state(config_file::load_config_map());
  HeadlessApp app;
  state.app = &app;
  {
    TaskRuntime runtime;
    Dispatcher dispatcher(state, runtime);
    executor::ensure_executor_forced_thread(state);
    std::fputs("[druvo] no window in this build; waiting for SIGINT or SIGTERM\n", stderr);
    int sig = 0;
    sigwait(&stop_signals, &sig);
  }
  executor::default_supervisor().shut_down();
  shutdown_children(state);
  return 0;
}

}  // namespace druvo
