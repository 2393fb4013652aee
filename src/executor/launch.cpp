/*
 * Collects what one start of the executor needs and then creates the process. plan_launch settles
 * the program, folders, config values, search path, client id, environment and log streams in that
 * order, and start_executor hands the finished plan to the spawner. Planning has effects of its
 * own: it can write a new client id to the config file, creates folders and opens the logs. The
 * config file is read again after the id is settled, because that step can change it.
 */
#include "executor/launch.hpp"

#include <set>

#include "app_identity.hpp"
#include "commands/config/config.hpp"
#include "commands/config/config_file.hpp"
#include "core/unicode_text.hpp"
#include "executor/client_id.hpp"
#include "platform/environment.hpp"
#include "platform/folders.hpp"
#include "platform/host.hpp"
#include "platform/self_process.hpp"

namespace druvo::executor {
namespace fs = std::filesystem;
namespace {

using config_file::ConfigMap;

const nlohmann::json* find_key(const ConfigMap& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// A value of another JSON type counts as missing, so callers fall back to their defaults instead
// of meeting an exception from the conversion.
std::optional<std::string> string_value(const ConfigMap& map, const std::string& key) {
  const auto* v = find_key(map, key);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

ConfigMap read_config() { return config_file::read_config_file(config_file::config_file_path()).map; }

// The stored id when it is a real one.
std::optional<std::string> stored_client_id(const ConfigMap& map) {
  auto id = string_value(map, "clientId");
  if (!id || is_placeholder_client_id(*id)) return std::nullopt;
  return id;
}

// The error_code form makes a missing or unreadable path answer false instead of throwing.
bool is_folder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// Node versions installed by nvm: every folder of $NVM_DIR/versions/node
// (NVM_DIR defaulting to ~/.nvm), each with its bin folder, in listing order.
std::vector<fs::path> node_version_dirs(const std::optional<fs::path>& home) {
  std::optional<fs::path> nvm;
  if (auto dir = platform::env_get("NVM_DIR"); dir && !dir->empty()) {
    nvm = fs::path(*dir);
  } else if (home) {
    nvm = *home / ".nvm";
  }
  std::vector<fs::path> out;
  if (!nvm) return out;
  std::error_code ec;
  // A missing versions folder sets ec in the constructor and the loop body does not run. An error
  // while stepping ends the listing and keeps the folders found so far.
  for (fs::directory_iterator it(*nvm / "versions" / "node", ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code, so an entry whose type cannot be read is skipped without ending the
    // loop through ec.
    std::error_code type_ec;
    if (it->is_directory(type_ec)) out.push_back(it->path() / "bin");
  }
  return out;
}

// A log file the executor can append to; its output is discarded when the
// file cannot be opened.
platform::Stream log_stream(const fs::path& file) { return platform::Stream::append_or_discard(file); }

}  // namespace

std::string default_convex_url() {
  std::string url = "https://";
  url.append(kServiceHost).append("/api");
  return url;
}

Result<fs::path> program_beside_executable() {
  auto self = platform::current_executable();
  if (!self) return with_context("Can't find exe path: ", std::move(self).take_error());
  fs::path dir = self->parent_path();
  if (dir.empty()) return make_error(ErrorCode::not_found, "Can't find exe dir");
  // Whether the file exists is not checked here; a missing program shows up when it is spawned.
  return dir / kExecutorProgramName;
}

// Order decides which tool wins when several folders hold the same name: the inherited entries
// come first, the node version folders last.
std::string build_executor_path(const std::optional<std::string>& existing, const std::optional<fs::path>& home,
                                const std::vector<fs::path>& node_version_dirs) {
  std::vector<std::string> entries;
  if (existing) {
    size_t start = 0;
    // For "/a::/b" the first pass takes "/a", the second finds end equal to start and adds
    // nothing, the third takes "/b" and moves start to 7, past the size of 6, which ends the loop.
    while (start <= existing->size()) {
      size_t end = existing->find(platform::kPathListSeparator, start);
      if (end == std::string::npos) end = existing->size();
      if (end > start) entries.push_back(existing->substr(start, end - start));
      start = end + 1;
    }
  }
  if (home) {
    for (const char* sub : {".npm-global/bin", ".yarn/bin", ".volta/bin", ".cargo/bin", ".bun/bin", ".local/bin"}) {
      entries.push_back((*home / sub).string());
    }
  }
  for (const char* dir : {"/home/linuxbrew/.linuxbrew/bin", "/usr/local/bin", "/usr/bin", "/bin", "/snap/bin"}) {
    entries.emplace_back(dir);
  }
  for (const auto& dir : node_version_dirs) entries.push_back(dir.string());

  std::set<std::string> seen;
  std::string out;
  for (const auto& e : entries) {
    // Entries are compared as plain text, so "/usr/bin" and "/usr/bin/" both stay.
    if (!seen.insert(e).second) continue;
    if (!out.empty()) out.push_back(platform::kPathListSeparator);
    out += e;
  }
  return out;
}

std::string machine_name() {
  std::string name = platform::machine_name();
  if (name.empty() || !text::is_valid_utf8(name)) return "linux";
  return name;
}

std::string make_executor_client_id(const std::string& machine_name, std::uint64_t file_time, std::uint32_t pid) {
  // A usable stored id ends the call here, without a write to the config file.
  if (auto id = stored_client_id(read_config())) return *id;
  std::string id = generate_client_id(machine_name, file_time, pid);
  // Decided again under the writers' lock: an id stored meanwhile by another
  // writer is kept and used instead of the new one.
  (void)config_file::update_config_file([&](ConfigMap& map) {
    // The lambda holds id by reference, so the value chosen under the lock is the one returned
    // below. Returning early leaves the map, and with it the stored deviceName, as it was.
    if (auto current = stored_client_id(map)) {
      id = *current;
      return;
    }
    map["clientId"] = id;
    // A device name with visible text is kept; a missing, blank or non-text one is replaced by the
    // machine name.
    auto name = string_value(map, "deviceName");
    if (!name || text::is_blank(*name)) map["deviceName"] = machine_name;
  });
  return id;
}

// The one error returned here is a failure to locate our own program's folder when no program was
// given. The later steps fall back to a default or leave their part out.
Result<LaunchPlan> plan_launch(const LaunchOptions& options) {
  LaunchPlan plan;
  // 1. The program, and the folder of our own program for the resources.
  std::optional<fs::path> own_dir;
  if (options.program) {
    plan.program = *options.program;
  } else {
    auto program = program_beside_executable();
    if (!program) return std::move(program).take_error();
    plan.program = *program;
    own_dir = program->parent_path();
  }
  // With a program given, our own folder is still unknown and is looked up just for the resources.
  // If that fails too, the bundle is left out and the launch goes on.
  if (!own_dir && !options.resource_folder) {
    if (auto self = platform::current_executable()) own_dir = self->parent_path();
  }

  // 2. Folders.
  std::optional<fs::path> bundle;
  if (auto resources = options.resource_folder ? options.resource_folder : own_dir) {
    if (is_folder(*resources / "pw")) bundle = *resources / "pw";
  }
  std::optional<fs::path> downloads;
  if (auto app_data = platform::app_data_folder(std::string(kAppIdentifier))) {
    downloads = *app_data / "ms-playwright";
    std::error_code ec;
    // The result is ignored: the path is passed to the child even when the folder could not be
    // created.
    fs::create_directories(*downloads, ec);
  }
  std::optional<fs::path> home = platform::home_folder();
  fs::path launch_home = home ? *home : fs::path("/tmp");
  // The working folder is Documents under the home folder when it exists, else the home folder
  // itself, or /tmp when there is no home.
  plan.working_folder = is_folder(launch_home / "Documents") ? launch_home / "Documents" : launch_home;

  // 3. The back-end address and the secret.
  ConfigMap config = read_config();
  // The default applies when the key is missing or not text; a stored empty text is used as it
  // stands.
  std::string convex_url = string_value(config, "convexUrl").value_or(default_convex_url());
  std::string secret = string_value(config, "executorSecret").value_or("");

  // 4. The search path.
  std::optional<std::string> existing = platform::env_get("PATH");
  // A PATH that is not valid UTF-8 is dropped whole, which leaves the fixed tool folders and the
  // node folders.
  if (existing && !text::is_valid_utf8(*existing)) existing.reset();
  std::string path = build_executor_path(existing, home, node_version_dirs(home));

  // 5. The client id; 6. the device name, read after a possible write-back.
  std::string machine = machine_name();
  std::string client_id = make_executor_client_id(machine, file_time_now(), platform::current_process_id());
  // The machine name stands in when the config holds no usable name, for instance after a failed
  // write-back.
  std::string device_name = machine;
  if (auto name = string_value(read_config(), "deviceName"); name && !text::is_blank(*name)) {
    device_name = text::trim_white_space(*name);
  }

  // 7. The environment: ours, with the executor's variables on top.
  plan.env = platform::env_all();
  plan.env["PATH"] = path;
  plan.env["CONVEX_URL"] = convex_url;
  plan.env["EXECUTOR_SECRET"] = secret;
  plan.env["EXECUTION_MODE"] = "cli";
  plan.env["EXECUTOR_CLIENT_ID"] = client_id;
  plan.env["EXECUTOR_DEVICE_NAME"] = device_name;
  plan.env["POLL_INTERVAL"] = "5000";
  plan.env["MAX_TURNS"] = "50";
  plan.env["AGENT_TIMEOUT"] = "900000";
  // Without a bundle the key is not touched, so a value inherited from our own environment reaches
  // the child. The same holds for the browser folder on the next line.
  if (bundle) plan.env["DRUVO_PLAYWRIGHT_DIR"] = bundle->string();
  if (downloads) plan.env["PLAYWRIGHT_BROWSERS_PATH"] = downloads->string();
  // The executor ends itself when this process is gone (see druvo-executor).
  plan.env["DRUVO_PARENT_PID"] = std::to_string(platform::current_process_id());

  // 8. The log files.
  fs::path logs = launch_home / ".druvo";
  (void)platform::create_private_folder(logs);
  // A failure to create the log folder does not stop the launch, since a log that cannot be opened
  // turns into discarded output.
  plan.out = log_stream(logs / "executor.log");
  plan.err = log_stream(logs / "executor.err");
  return plan;
}

Result<platform::ChildProcess> start_executor(const LaunchOptions& options) {
  auto plan = plan_launch(options);
  if (!plan) return std::move(plan).take_error();
  platform::SpawnOptions spawn;
  spawn.argv = {plan->program.string()};
  // The map is moved out of the plan, so plan->env must not be read after this.
  spawn.env = std::move(plan->env);
  spawn.cwd = plan->working_folder;
  spawn.out = plan->out;
  spawn.err = plan->err;
  spawn.new_process_group = true;
  auto child = platform::spawn(spawn);
  if (!child) {
    // The spawner names the program before the system's text; the event
    // that reports this failure has a prefix of its own.
    std::string text = child.error();
    std::string named = "failed to start " + spawn.argv[0] + ": ";
    // The search is anchored at position 0, so the text is cut just when it begins with the
    // prefix: "failed to start /x/druvo-executor: No such file" becomes "No such file". The error
    // code is passed on unchanged.
    if (text.rfind(named, 0) == 0) text.erase(0, named.size());
    return make_error(child.code(), text);
  }
  return child;
}

}  // namespace druvo::executor
