// Start-up and exit of the shell while it has no window of its own: the
// state objects and the dispatcher are made as in the windowed shell, and
// the process waits for SIGINT or SIGTERM, then runs the exit steps.
#include <cstdio>

#include "app_state.hpp"
#include "commands/config/config_file.hpp"
#include "dispatch/dispatcher.hpp"
#include "executor/supervision.hpp"
#include "headless_app.hpp"
#include "platform/stop_request.hpp"
#include "run.hpp"
#include "shutdown.hpp"

namespace druvo {

int run(int, char**) {
  platform::hold_stop_requests();

  HeadlessApp app;
  AppState state(&app, config_file::load_config_map());
  {
    TaskRuntime runtime;
    Dispatcher dispatcher(state, runtime);
    executor::request_ensure(state, true);
    std::fputs("[druvo] no window in this build; waiting for SIGINT or SIGTERM\n", stderr);
    (void)platform::wait_for_stop_request();
    // The ensure worker stops before the commands' runtime and the state go.
    executor::default_supervisor().shut_down();
  }
  shutdown_children(state);
  return 0;
}

}  // namespace druvo
