// druvo-invoke <command> ['<json arguments>']
// Runs one command through the real dispatcher and state objects, prints its
// JSON result (or its error text) on standard output and exits 0 (or 1).
// Usage errors exit 2. For tests; never installed.
#include <cstdio>
#include <future>
#include <iostream>

#include "app_state.hpp"
#include "commands/config/config_file.hpp"
#include "core/json_limits.hpp"
#include "dispatch/dispatcher.hpp"
#include "executor/supervision.hpp"
#include "headless_app.hpp"
#include "shutdown.hpp"

int main(int argc, char** argv) {
  using namespace druvo;
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: druvo-invoke <command> ['<json arguments>']\n";
    return 2;
  }
  Payload payload;
  if (argc == 3) {
    payload.value = json_limits::parse_bounded(argv[2]);
    if (payload.value.is_discarded()) {
      std::cerr << "druvo-invoke: the arguments are not JSON, or nest deeper than " << json_limits::kMaxTextDepth
                << " levels\n";
      return 2;
    }
  }

  HeadlessApp app;
  AppState state(&app, config_file::load_config_map());
  int code = 1;
  {
    TaskRuntime runtime;
    Dispatcher dispatcher(state, runtime);
    std::promise<CommandResult> answer;
    auto fut = answer.get_future();
    dispatcher.dispatch(
        Invocation{argv[1], std::move(payload), [&answer](CommandResult r) { answer.set_value(std::move(r)); }});
    CommandResult r = fut.get();
    if (r.ok()) {
      std::cout << r->dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
      code = 0;
    } else {
      std::cout << r.error() << "\n";
    }
    // As in the run loops: the ensure worker stops before the children are
    // ended (an ended executor would wake it to reap one) and before the
    // state it watches goes.
    executor::default_supervisor().shut_down();
  }
  shutdown_children(state);
  return code;
}
