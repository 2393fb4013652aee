#pragma once
// The shell's built-in services as the pages reach them: "plugin:<service>|
// <command>" after the permission check. Window, event and dialog work is
// handed to the host on the main thread; store, updater and notification
// work runs off it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"
#include "core/result.hpp"
#include "webshell/shell.hpp"
#include "webshell/store.hpp"
#include "webshell/updater.hpp"

namespace druvo::webshell {

// What the services need from the running shell.
class ServiceHost {
 public:
  virtual ~ServiceHost() = default;
  // Main thread.
  virtual void window_command(const std::string& label, const std::string& cmd, const Json& args,
                              const Reply& reply) = 0;
  virtual void event_command(const std::string& label, const std::string& cmd, const Json& args,
                             const Reply& reply) = 0;
  virtual void isolated_page_command(const std::string& label, const std::string& cmd, const Json& args,
                                     const Reply& reply) = 0;
  virtual void pick(const Shell::PickOptions& options, std::function<void(std::vector<std::string>)> done) = 0;
  // Any thread.
  virtual void send_to_callback(const std::string& label, std::uint32_t callback, const Json& message) = 0;
  virtual Result<void> notify(const std::string& title, const std::string& body) = 0;
  virtual void exit(int code) = 0;
  virtual void restart() = 0;
  virtual Result<void> open_url(const std::string& url) = 0;
  // Runs `work` on a thread that may block.
  virtual void run_blocking(std::function<void()> work) = 0;
};

struct AppInfo {
  std::string name;
  std::string version;
  std::string identifier;
};

// Whether "plugin:shell|open" may open `target`: web, mail and telephone
// links only.
bool shell_open_allowed(const std::string& target);

// The callback id of a channel argument ("__CHANNEL__:<id>"), if it is one.
std::optional<std::uint32_t> channel_id(const Json& value);

class BuiltinServices {
 public:
  BuiltinServices(ServiceHost& host, AppInfo app, std::unique_ptr<StoreService> store, std::unique_ptr<Updater> updater)
      : host_(host), app_(std::move(app)), store_(std::move(store)), updater_(std::move(updater)) {}

  // One request whose full name `cmd` begins with "plugin:" and passed the
  // permission check. Main thread; `reply` is called once, maybe later.
  // Arguments that are not a map, or a key of the wrong kind, are answered
  // as an error; nothing the page sends makes this throw.
  void handle(const std::string& window_label, const std::string& cmd, const Json& args, Reply reply);

  // The service table as the permission set must match it: the commands the
  // services answer ("plugin:<service>|<command>"), and the services this
  // shell has no part for, whose every command answers that it is not
  // available.
  struct RoutedCommands {
    std::vector<std::string> commands;
    std::vector<std::string> absent_services;
  };
  static RoutedCommands routed_commands();

 private:
  // One request on its way to its handler.
  struct Call {
    const std::string& label;    // the calling window
    const std::string& full;     // "plugin:<service>|<command>"
    const std::string& service;  // <service>
    const std::string& command;  // <command>
    const Json& args;            // a map
  };
  using Handler = void (*)(BuiltinServices&, const Call&, Reply);
  struct CommandRoute {
    std::string_view command;
    Handler handler;
  };
  // A service answers the commands it lists, each by name; any other is
  // not available, and so is every command of an absent one.
  struct ServiceRoute {
    std::string_view service;
    std::vector<CommandRoute> commands = {};
    bool absent = false;
  };
  // The service table, every service once.
  static const std::vector<ServiceRoute>& routes();

  void route(const std::string& window_label, const std::string& cmd, const Json& args, Reply reply);
  void dialog(const Call& call, Reply reply);
  void notify(const Call& call, Reply reply);
  void update(const Call& call, Reply reply);

  ServiceHost& host_;
  AppInfo app_;
  std::shared_ptr<StoreService> store_;
  std::shared_ptr<Updater> updater_;
};

}  // namespace druvo::webshell
