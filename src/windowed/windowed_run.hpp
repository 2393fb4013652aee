#pragma once
// One windowed run: its parts are built in the order they are declared, each
// from the ones before it. The shell calls back into the run only from its
// event loop, which turns in `run`, once every part exists.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app_context.hpp"
#include "app_state.hpp"
#include "dispatch/dispatcher.hpp"
#include "run_windowed.hpp"
#include "tray_menu.hpp"
#include "webshell/services.hpp"
#include "webshell/shell.hpp"
#include "webshell/tray.hpp"
#include "windowed/service_host.hpp"
#include "windowed/shell_app.hpp"

namespace druvo {

// A start-up step that failed: its message is printed, the run ends with `code`.
struct StartFailure {
  int code;
};

class WindowedRun {
 public:
  // Throws StartFailure when the context, the shell or a window cannot be made.
  explicit WindowedRun(const WindowedRunOptions& options);

  // The event loop, then the exit steps; the loop's exit code.
  int run();

  bool restart_requested() const { return app_.restart_requested(); }
  const std::filesystem::path& executable() const { return executable_; }

 private:
  std::unique_ptr<webshell::Shell> open_shell();
  MenuActions menu_actions();
  void on_request(webshell::PageRequest r, webshell::Reply reply);
  void on_ready();
  void after_first_page();

  const WindowedRunOptions& options_;
  const std::filesystem::path executable_;  // empty when unknown
  const AppContext ctx_;
  const std::optional<std::string> dev_url_;
  std::jthread warm_assets_;
  std::unique_ptr<webshell::Shell> shell_;
  ShellApp app_;
  AppState state_;
  std::unique_ptr<TaskRuntime> runtime_;  // gone once `run` has drained it
  Dispatcher dispatcher_;
  ServiceHostImpl host_;
  const std::string identifier_;
  webshell::BuiltinServices services_;
  const MenuActions actions_;
  std::unique_ptr<webshell::Tray> tray_;  // made after the first page
  bool first_page_done_ = false;
};

}  // namespace druvo
