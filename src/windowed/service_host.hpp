#pragma once
// What the built-in services need from the running shell: the shell's
// windows, events and pickers, the desktop's notifications and browser, the
// application's exit and the runtime's blocking pool.
#include "dispatch/runtime.hpp"
#include "webshell/services.hpp"
#include "windowed/shell_app.hpp"

namespace druvo {

// The system browser for "plugin:shell|open" and for links that leave a
// window: web, mail and telephone links only.
Result<void> open_in_system_browser(const std::string& url);

class ServiceHostImpl : public webshell::ServiceHost {
 public:
  ServiceHostImpl(webshell::Shell& shell, ShellApp& app, TaskRuntime& runtime)
      : shell_(shell), app_(app), runtime_(runtime) {}

  void window_command(const std::string& label, const std::string& cmd, const Json& args,
                      const webshell::Reply& reply) override;
  void event_command(const std::string& label, const std::string& cmd, const Json& args,
                     const webshell::Reply& reply) override;
  void isolated_page_command(const std::string& label, const std::string& cmd, const Json& args,
                             const webshell::Reply& reply) override;
  void pick(const webshell::Shell::PickOptions& options, std::function<void(std::vector<std::string>)> done) override;
  void send_to_callback(const std::string& label, std::uint32_t callback, const Json& message) override;
  Result<void> notify(const std::string& title, const std::string& body) override;
  void exit(int code) override;
  void restart() override;
  Result<void> open_url(const std::string& url) override;
  void run_blocking(std::function<void()> work) override;

 private:
  webshell::Shell& shell_;
  ShellApp& app_;
  TaskRuntime& runtime_;
};

}  // namespace druvo
