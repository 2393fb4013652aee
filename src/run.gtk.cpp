// Start-up and exit of the windowed shell: the context, the main window
// (its web process starts while the rest is built), the state objects and
// built-in services, the set-up routine (convex-status, menus), what waits
// for the first page (the first executor ensure, the tray), the event loop,
// and the exit steps.
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "app_context.hpp"
#include "app_handle.hpp"
#include "app_identity.hpp"
#include "app_state.hpp"
#include "asset_server.hpp"
#include "commands/config_file.hpp"
#include "desktop_windows.hpp"
#include "dispatch/dispatcher.hpp"
#include "executor/supervision.hpp"
#include "generated/web_assets.hpp"
#include "permission_set.hpp"
#include "platform/folders.hpp"
#include "platform/open_external.hpp"
#include "platform/self_process.hpp"
#include "run.hpp"
#include "run_windowed.hpp"
#include "shell_scope.hpp"
#include "shutdown.hpp"
#include "tray_menu.hpp"
#include "webshell/notify.hpp"
#include "webshell/services.hpp"
#include "webshell/shell.hpp"
#include "webshell/tray.hpp"

namespace druvo {
namespace {

namespace fs = std::filesystem;
using webshell::Shell;

// The system browser for "plugin:shell|open" and for links that leave a
// window: web, mail and telephone links only.
Result<void> open_in_system_browser(const std::string& url) {
  if (auto allowed = check_shell_open_target(url); !allowed) return allowed;
  return platform::open_with_desktop(url);
}

// Runs `work` on the main loop and waits for its answer. On the main
// thread itself it runs at once.
template <class T>
T on_main(Shell& shell, std::thread::id main_id, std::function<T()> work) {
  if (std::this_thread::get_id() == main_id) return work();
  auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
  auto answer = task->get_future();
  shell.post([task] { (*task)(); });
  return answer.get();
}

// The application handle of the windowed shell: events and exit go through
// the main loop; windows and the folder picker for the commands.
class ShellApp : public AppHandle, public DesktopWindows {
 public:
  explicit ShellApp(Shell& shell) : shell_(shell), main_id_(std::this_thread::get_id()) {}

  void emit(const std::string& event, const Json& payload) override { shell_.emit(event, payload); }
  void request_exit(int code) override { shell_.request_exit(code); }

  void request_restart() {
    restart_ = true;
    shell_.request_exit(0);
  }
  bool restart_requested() const { return restart_; }

  bool has_window(const std::string& label) override {
    return on_main<bool>(shell_, main_id_, [&] { return shell_.has_window(label); });
  }
  void focus_window(const std::string& label) override {
    on_main<bool>(shell_, main_id_, [&] { return shell_.focus(label); });
  }
  Result<void> create_outside_window(const OutsideWindow& w) override {
    webshell::WindowOptions options;
    options.label = w.label;
    options.title = w.title;
    options.url = w.url;
    options.external = true;
    options.width = w.width;
    options.height = w.height;
    return on_main<Result<void>>(shell_, main_id_, [&] { return shell_.create_window(options); });
  }

  Result<std::optional<std::string>> pick_folder() override {
    auto wait = std::make_shared<PickWait>();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (closed_) return make_error("Dialog cancelled: receiving on a closed channel");
      picks_.insert(wait);
    }
    shell_.post([this, wait] {
      Shell::PickOptions options;
      options.directory = true;
      shell_.pick(options, [wait](std::vector<std::string> paths) {
        wait->answer(paths.empty() ? std::optional<std::string>() : std::optional<std::string>(paths.front()));
      });
    });
    auto answer = wait->get();
    std::lock_guard<std::mutex> lock(mutex_);
    picks_.erase(wait);
    if (!answer) return make_error("Dialog cancelled: receiving on a closed channel");
    return *answer;
  }

  // At exit: pickers still open never answer; their callers are let go.
  void close_pickers() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    for (const auto& wait : picks_) wait->close();
  }

 private:
  struct PickWait {
    std::mutex mutex;
    std::condition_variable ready;
    bool done = false;
    std::optional<std::optional<std::string>> value;  // none: the channel closed
    void answer(std::optional<std::string> v) {
      std::lock_guard<std::mutex> lock(mutex);
      if (done) return;
      value = std::move(v);
      done = true;
      ready.notify_all();
    }
    void close() {
      std::lock_guard<std::mutex> lock(mutex);
      done = true;
      ready.notify_all();
    }
    std::optional<std::optional<std::string>> get() {
      std::unique_lock<std::mutex> lock(mutex);
      ready.wait(lock, [&] { return done; });
      return value;
    }
  };

  Shell& shell_;
  std::thread::id main_id_;
  std::atomic<bool> restart_{false};
  std::mutex mutex_;
  bool closed_ = false;
  std::set<std::shared_ptr<PickWait>> picks_;
};

// What the built-in services need from the running shell.
class ServiceHostImpl : public webshell::ServiceHost {
 public:
  ServiceHostImpl(Shell& shell, ShellApp& app, TaskRuntime& runtime) : shell_(shell), app_(app), runtime_(runtime) {}
  void window_command(const std::string& label, const std::string& cmd, const Json& args,
                      const webshell::Reply& reply) override {
    shell_.window_command(label, cmd, args, reply);
  }
  void event_command(const std::string& label, const std::string& cmd, const Json& args,
                     const webshell::Reply& reply) override {
    shell_.event_command(label, cmd, args, reply);
  }
  void isolated_page_command(const std::string& label, const std::string& cmd, const Json& args,
                             const webshell::Reply& reply) override {
    shell_.isolated_page_command(label, cmd, args, reply);
  }
  void pick(const Shell::PickOptions& options, std::function<void(std::vector<std::string>)> done) override {
    shell_.pick(options, std::move(done));
  }
  void send_to_callback(const std::string& label, std::uint32_t callback, const Json& message) override {
    shell_.send_to_callback(label, callback, message);
  }
  Result<void> notify(const std::string& title, const std::string& body) override {
    return webshell::show_notification(std::string(kProductName), title, body);
  }
  void exit(int code) override { app_.request_exit(code); }
  void restart() override { app_.request_restart(); }
  Result<void> open_url(const std::string& url) override { return open_in_system_browser(url); }
  void run_blocking(std::function<void()> work) override { runtime_.spawn_blocking(std::move(work)); }

 private:
  Shell& shell_;
  ShellApp& app_;
  TaskRuntime& runtime_;
};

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

// A start-up step that failed: its message is printed, the run ends with `code`.
struct StartFailure {
  int code;
};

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

// One windowed run: its parts are built in the order they are declared, each
// from the ones before it. The shell calls back into the run only from its
// event loop, which turns in `run`, once every part exists.
class WindowedRun {
 public:
  // Throws StartFailure when the context, the shell or a window cannot be made.
  explicit WindowedRun(const WindowedRunOptions& options)
      : options_(options),
        state_(config_file::load_config_map()),
        executable_(executable_path()),
        ctx_(build_context(options)),
        dev_url_(options.use_dev_url ? ctx_.config.dev_url : std::nullopt),
        warm_assets_(warm_first_page(ctx_, dev_url_.has_value())),
        shell_(open_shell()),
        app_(*shell_),
        runtime_(std::make_unique<TaskRuntime>()),
        dispatcher_(state_, *runtime_),
        host_(*shell_, app_, *runtime_),
        identifier_(ctx_.config.identifier),
        services_(host_, {ctx_.package.name, ctx_.config.version, identifier_},
                  std::make_unique<webshell::StoreService>(
                      platform::app_data_folder(identifier_).value_or(fs::path(".") / identifier_)),
                  std::make_unique<webshell::Updater>(updater_config(ctx_, executable_, options.updates))),
        actions_(menu_actions()) {
    state_.app = &app_;
  }

  // The event loop, then the exit steps; the loop's exit code.
  int run() {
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
    state_.app = nullptr;
    return code;
  }

  bool restart_requested() const { return app_.restart_requested(); }
  const fs::path& executable() const { return executable_; }

 private:
  // The shell with the configured windows: their web processes start while
  // the rest is built. No request reaches the page handler before the event
  // loop runs.
  std::unique_ptr<Shell> open_shell() {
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
    o.on_request = [this](webshell::PageRequest r, webshell::Reply reply) {
      on_request(std::move(r), std::move(reply));
    };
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

  MenuActions menu_actions() {
    MenuActions a;
    a.show_main = [this] { shell_->show_and_focus(std::string(kMainWindowLabel)); };
    a.open_external = [](const std::string& url) { (void)platform::open_with_desktop(url); };
    a.restart_executor = [this] { executor::request_ensure(state_, true); };
    a.open_data_folder = [] { open_data_folder(); };
    a.exit = [this](int c) { app_.request_exit(c); };
    return a;
  }

  void on_request(webshell::PageRequest r, webshell::Reply reply) {
    IpcCaller caller{r.window_label, r.window_label, r.private_origin};
    IpcDecision decision = check_ipc_request(ctx_.permissions, r.cmd, caller);
    switch (decision.route) {
      case IpcRoute::refused:
        return reply(make_error(decision.refusal));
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
  void on_ready() {
    app_.emit("convex-status",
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
  void after_first_page() {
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

  const WindowedRunOptions& options_;
  AppState state_;
  const fs::path executable_;  // empty when unknown
  const AppContext ctx_;
  const std::optional<std::string> dev_url_;
  std::jthread warm_assets_;
  std::unique_ptr<Shell> shell_;
  ShellApp app_;
  std::unique_ptr<TaskRuntime> runtime_;  // gone once `run` has drained it
  Dispatcher dispatcher_;
  ServiceHostImpl host_;
  const std::string identifier_;
  webshell::BuiltinServices services_;
  const MenuActions actions_;
  std::unique_ptr<webshell::Tray> tray_;  // made after the first page
  bool first_page_done_ = false;
};

}  // namespace

int run_windowed(const WindowedRunOptions& options, int argc, char** argv) {
  std::optional<WindowedRun> windowed;
  try {
    windowed.emplace(options);
  } catch (const StartFailure& failure) {
    return failure.code;
  }
  int code = windowed->run();
  bool restart = windowed->restart_requested();
  fs::path executable = windowed->executable();
  windowed.reset();
  if (restart) {
    // A new instance of this program in place of this one: the file at the
    // path it was started from, which an installed update has replaced
    // (the running image, /proc/self/exe, is still the old one).
    Error failed = platform::replace_process(executable.empty() ? fs::path("/proc/self/exe") : executable, argv);
    std::fprintf(stderr, "[druvo] restart failed: %s\n", failed.text.c_str());
    return 1;
  }
  (void)argc;
  return code;
}

int run(int argc, char** argv) {
  WindowedRunOptions options;
  options.assets = &generated::web_asset_table();
#ifndef NDEBUG
  options.use_dev_url = true;
#endif
  return run_windowed(options, argc, argv);
}

}  // namespace druvo
