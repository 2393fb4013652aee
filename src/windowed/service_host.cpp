/*
 * Passes the built-in services' requests on to three objects held by reference, which must outlive
 * this one. Window, event, picker and callback work goes to the shell, exit and restart to the
 * application handle, and blocking work to the task runtime. Notifications and links go to the
 * desktop instead.
 */
#include "windowed/service_host.hpp"

#include "app_identity.hpp"
#include "platform/open_external.hpp"
#include "shell_scope.hpp"
#include "webshell/notify.hpp"

namespace druvo {

Result<void> open_in_system_browser(const std::string& url) {
  // The scope check comes first: a refused URL returns the check's own error and is never handed
  // to the desktop.
  if (auto allowed = check_shell_open_target(url); !allowed) return allowed;
  return platform::open_with_desktop(url);
}

void ServiceHostImpl::window_command(const std::string& label, const std::string& cmd, const Json& args,
                                     const webshell::Reply& reply) {
  shell_.window_command(label, cmd, args, reply);
}

void ServiceHostImpl::event_command(const std::string& label, const std::string& cmd, const Json& args,
                                    const webshell::Reply& reply) {
  shell_.event_command(label, cmd, args, reply);
}

void ServiceHostImpl::isolated_page_command(const std::string& label, const std::string& cmd, const Json& args,
                                            const webshell::Reply& reply) {
  shell_.isolated_page_command(label, cmd, args, reply);
}

void ServiceHostImpl::pick(const webshell::Shell::PickOptions& options,
                           std::function<void(std::vector<std::string>)> done) {
  shell_.pick(options, std::move(done));
}

void ServiceHostImpl::send_to_callback(const std::string& label, std::uint32_t callback, const Json& message) {
  shell_.send_to_callback(label, callback, message);
}

Result<void> ServiceHostImpl::notify(const std::string& title, const std::string& body) {
  return webshell::show_notification(std::string(kProductName), title, body);
}

void ServiceHostImpl::exit(int code) { app_.request_exit(code); }

// Unlike a plain exit, this sets the restart flag before requesting exit code 0; the flag is what
// tells the two apart once the run has ended.
void ServiceHostImpl::restart() { app_.request_restart(); }

Result<void> ServiceHostImpl::open_url(const std::string& url) { return open_in_system_browser(url); }

void ServiceHostImpl::run_blocking(std::function<void()> work) { runtime_.spawn_blocking(std::move(work)); }

}  // namespace druvo
