#pragma once
// The shell's managed state: four objects, each one mutex around its data,
// created once at start-up (in this order) with the application they report
// to, and kept until the process ends.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/guarded.hpp"
#include "platform/process.hpp"

namespace druvo {

class AppHandle;

namespace commands::agent {
// Running agent scripts, by agent id.
struct AgentProcesses : Guarded<std::map<std::string, platform::ChildProcess>> {};
}  // namespace commands::agent

namespace commands::convex {
// A local back end held by the shell. Nothing in this program starts one.
struct ConvexProcess : Guarded<std::optional<platform::ChildProcess>> {};
}  // namespace commands::convex

// The local executor companion, while the shell holds it.
struct ExecutorProcess : Guarded<std::optional<platform::ChildProcess>> {};

namespace commands::config {
// The key-value store of ~/.druvo/config.json, as loaded at start-up and
// changed since. `set_keys` are the keys written through config_set in this
// run: for them the store is the truth when the file is rewritten.
struct ConfigData {
  std::map<std::string, nlohmann::json> values;
  std::set<std::string> set_keys;
};
struct ConfigStore : Guarded<ConfigData> {
  ConfigStore() = default;
  explicit ConfigStore(std::map<std::string, nlohmann::json> loaded) : Guarded(ConfigData{std::move(loaded), {}}) {}
};
}  // namespace commands::config

struct AppState {
  commands::agent::AgentProcesses agents;
  commands::convex::ConvexProcess convex;
  ExecutorProcess executor;
  commands::config::ConfigStore config;
  // The running application: commands that need windows or events find it
  // here. It outlives the state; null only where nothing listens (a command
  // run on its own, as tests do).
  AppHandle* const app;

  explicit AppState(AppHandle* application = nullptr, std::map<std::string, nlohmann::json> config_values = {})
      : config(std::move(config_values)), app(application) {}
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;
};

}  // namespace druvo
