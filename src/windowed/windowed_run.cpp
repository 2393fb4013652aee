// The windowed run: the context, the main window (its web process starts
// while the rest is built), the state objects and built-in services, the
// set-up routine (convex-status, menus), what waits for the first page (the
// first executor ensure, the tray), the event loop, and the exit steps.
#include "windowed/windowed_run.hpp"

#include <atomic>
#include <cstdio>

#include "app_identity.hpp"
#include "asset_server.hpp"
#include "commands/config/config_file.hpp"
#include "contract/wire_shapes.hpp"
#include "executor/supervision.hpp"
#include "permission_set.hpp"
#include "platform/folders.hpp"
#include "platform/open_external.hpp"
#include "platform/self_process.hpp"
#include "shutdown.hpp"

namespace druvo {
namespace {

namespace fs = std::filesystem;
using webshell::Shell;

webshell::MenuSpec menu_spec(const std::string& title, const std::vector<MenuEntry>& entries) {
  webshell::MenuSpec spec{title, {}};
  for (const MenuEntry& e : entries) spec.items.push_back({e.id, e.label});
  return spec;
}

// An update package replaces the folder holding `executable` (this
// program's file as it was started; empty when unknown).
webshell::UpdaterConfig updater_config(const AppContext& ctx, const fs::path& executable,
                                       const std::optional<WindowedRunOptions::UpdateSource>& source) {
  webshell::UpdaterConfig c;
  const Json& u = ctx.config.updater;
  if (u.contains("endpoints") && u["endpoints"].is_array()) {
    for (const Json& e : u["endpoints"]) {
      if (e.is_string()) c.endpoints.push_back(e.get<std::string>());
    }
  }
  if (u.contains("pubkey") && u["pubkey"].is_string()) c.pubkey = u["pubkey"].get<std::string>();
  if (source) {
    c.endpoints = source->endpoints;
    c.pubkey = source->pubkey;
  }
  c.current_version = ctx.config.version;
  c.app_folder = executable.empty() ? fs::current_path() : executable.parent_path();
  c.executable_name = executable.empty() ? std::string("druvo") : executable.filename().string();
  return c;
}

webshell::WindowOptions main_window_options(const WindowConfig& w, const std::optional<std::string>& dev_url) {
  webshell::WindowOptions o;
  o.label = w.label;
  o.title = w.title;
  o.url = dev_url ? *dev_url : w.url;
  o.external = dev_url.has_value();
  o.width = static_cast<int>(w.width);
  o.height = static_cast<int>(w.height);
  if (w.min_width) o.min_width = static_cast<int>(*w.min_width);
  if (w.min_height) o.min_height = static_cast<int>(*w.min_height);
  o.bridge = true;
  return o;
}

AppContext build_context(const WindowedRunOptions& options) {
  std::optional<Result<AppContext>> built;
  try {
    built.emplace(options.backend_url ? construct_app_context(AssetTable(*options.assets), *options.backend_url)
                                      : construct_app_context(AssetTable(*options.assets)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[druvo] the generated context failed during its creation: %s\n", e.what());
    throw StartFailure{101};
  }
  if (!*built) {
    std::fprintf(stderr, "[druvo] %s\n", built->error().c_str());
    throw StartFailure{1};
  }
  return std::move(**built);
}

// This program's file as it was started; empty when unknown.
fs::path executable_path() {
  auto self = platform::current_executable();
  return self ? *self : fs::path();
}

// The first page's assets are decoded while the toolkit and the web process
// start; the thread is joined before the context goes.
std::jthread warm_first_page(const AppContext& ctx, bool from_dev_server) {
  if (from_dev_server) return {};
  try {
    return std::jthread([&ctx] {
      if (AssetBytes index = ctx.assets.get("/index.html")) ctx.assets.warm(startup_asset_keys(*index));
    });
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "[druvo] assets are decoded on first use: %s\n", e.what());
    return {};
  }
}

}  // namespace

WindowedRun::WindowedRun(const WindowedRunOptions& options)
    : options_(options),
      executable_(executable_path()),
      ctx_(build_context(options)),
      dev_url_(options.use_dev_url ? ctx_.config.dev_url : std::nullopt),
      warm_assets_(warm_first_page(ctx_, dev_url_.has_value())),
      shell_(open_shell()),
      app_(*shell_),
      state_(&app_, config_file::load_config_map()),
      runtime_(std::make_unique<TaskRuntime>()),
      dispatcher_(state_, *runtime_),
      host_(*shell_, app_, *runtime_),
      identifier_(ctx_.config.identifier),
      services_(host_, {ctx_.package.name, ctx_.config.version, identifier_},
                std::make_unique<webshell::StoreService>(
                    platform::app_data_folder(identifier_).value_or(fs::path(".") / identifier_)),
                std::make_unique<webshell::Updater>(updater_config(ctx_, executable_, options.updates))),
      actions_(menu_actions()) {}

int WindowedRun::run() {
  int code = shell_->run({});
  tray_.reset();
  app_.close_pickers();
  // The runtime finishes its queued commands; some of them wait for the
  // main loop, which keeps turning until the runtime is gone.
  std::atomic<bool> drained{false};
  std::thread drain([&] {
    runtime_.reset();
    drained = true;
    shell_->post([] {});  // wakes the loop
  });
  shell_->pump_until([&] { return drained.load(); });
  drain.join();
  // No ensure runs or starts past this point: the one in progress stops at
  // its next step and the worker is joined before the children are ended.
  executor::default_supervisor().shut_down();
  shutdown_children(state_);
  return code;
}

// The shell with the configured windows: their web processes start while
// the rest is built. No request reaches the page handler before the event
// loop runs.
std::unique_ptr<Shell> WindowedRun::open_shell() {
  webshell::ShellOptions o;
  o.isolated_scheme = std::string(kIsolatedPageScheme);
  o.serve = [this](const std::string& uri) {
    AssetResponse r = serve_asset_request(ctx_, uri);
    webshell::SchemeResponse out{r.status, {}, {}, std::move(r.body)};
    for (auto& [name, value] : r.headers) {
      if (name == "Content-Type") out.content_type = value;
      else out.headers.emplace_back(name, value);
    }
    return out;
  };
  for (const GlobalApiScript& s : ctx_.global_api_scripts) {
    if (!s.text.empty()) o.page_scripts.emplace_back(s.text);
  }
  const auto& icon = ctx_.default_window_icon;
  o.icon = {static_cast<int>(icon.width), static_cast<int>(icon.height),
            std::vector<std::uint8_t>(icon.rgba.begin(), icon.rgba.end())};
  if (dev_url_) {
    // The development server's page may use the bridge in a debug build.
    std::string dev_origin = *dev_url_;
    if (auto slash = dev_origin.find('/', dev_origin.find("://") + 3); slash != std::string::npos) {
      dev_origin.resize(slash);
    }
    o.trusted_dev_origin = dev_origin;
  }
  o.on_request = [this](webshell::PageRequest r, webshell::Reply reply) { on_request(std::move(r), std::move(reply)); };
  o.on_ready = [this] { on_ready(); };
  o.on_menu_item = [this](const std::string& id) { on_app_menu_event(id, actions_); };
  // Focus gains check the executor once the first check has run.
  o.on_focus_gained = [this](const std::string&) {
    if (first_page_done_) executor::request_ensure(state_, false);
  };
  o.on_page_loaded = [this](const std::string&) {
    if (first_page_done_) return;
    first_page_done_ = true;
    after_first_page();
  };
  // A link the opener refuses or cannot hand on is dropped, like a refused
  // navigation.
  o.open_outside = [](const std::string& uri) { (void)open_in_system_browser(uri); };

  auto made = Shell::create(std::move(o));
  if (!made) {
    std::fprintf(stderr, "[druvo] the application could not be built: %s\n", made.error().c_str());
    throw StartFailure{1};
  }
  std::unique_ptr<Shell> shell = std::move(*made);
  for (const WindowConfig& w : ctx_.config.windows) {
    if (!w.create) continue;
    if (auto created = shell->create_window(main_window_options(w, dev_url_)); !created) {
      std::fprintf(stderr, "Failed to setup app: %s\n", created.error().c_str());
      throw StartFailure{1};
    }
  }
  return shell;
}

MenuActions WindowedRun::menu_actions() {
  MenuActions a;
  a.show_main = [this] { shell_->show_and_focus(std::string(kMainWindowLabel)); };
  a.open_external = [](const std::string& url) { (void)platform::open_with_desktop(url); };
  a.restart_executor = [this] { executor::request_ensure(state_, true); };
  a.open_data_folder = [] { open_data_folder(); };
  a.exit = [this](int c) { app_.request_exit(c); };
  return a;
}

void WindowedRun::on_request(webshell::PageRequest r, webshell::Reply reply) {
  IpcCaller caller{r.window_label, r.window_label, r.private_origin};
  IpcDecision decision = check_ipc_request(ctx_.permissions, r.cmd, caller);
  switch (decision.route) {
    case IpcRoute::refused:
      return reply(make_error(ErrorCode::refused, decision.refusal));
    case IpcRoute::channel_data:
      // Channel messages reach the page as callbacks; nothing is held.
      return reply(Json(nullptr));
    case IpcRoute::service:
      return services_.handle(r.window_label, r.cmd, r.args, std::move(reply));
    case IpcRoute::dispatcher:
      break;
  }
  // The main loop never waits for a command.
  dispatcher_.dispatch_without_waiting(Invocation{r.cmd, Payload{r.args, false}, std::move(reply)});
}

// The set-up routine: the first status event, the application menu, and
// the test program's hook.
void WindowedRun::on_ready() {
  app_.emit(std::string(kConvexStatusEvent),
            executor::status_payload("ready", std::string("Connected to ") + std::string(kServiceHost)));
  shell_->set_app_menu(std::string(kMainWindowLabel), menu_spec(kAppMenuTitle, app_menu_entries()));
  if (options_.on_started) {
    Shell* s = shell_.get();
    options_.on_started(
        [s](const std::string& label, const std::string& body, std::function<void(Result<std::string>)> done) {
          s->call_page_function(label, body, std::move(done));
        });
  }
}

// What can wait for the first page, loaded or failed: the executor check,
// which may start the executor, and the tray icon, written out as a file
// for the indicator. Neither then competes with the page's own start.
void WindowedRun::after_first_page() {
  executor::request_ensure(state_, true);
  webshell::TrayOptions t;
  t.id = identifier_;
  t.tooltip = kTrayTooltip;
  t.icon_png = shell_->icon_png_path();
  t.menu = menu_spec("", tray_menu_entries());
  t.on_item = [this](const std::string& id) { on_tray_menu_event(id, actions_); };
  auto made_tray = webshell::Tray::create(std::move(t));
  if (made_tray) {
    tray_ = std::move(*made_tray);
  } else {
    std::fprintf(stderr, "[druvo] tray setup skipped: %s\n", made_tray.error().c_str());
  }
}

}  // namespace druvo
