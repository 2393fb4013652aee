#pragma once
// Our web-view application shell: the event loop, windows with their web
// views, the private origin, the IPC bridge and events to the pages. The
// GTK/WebKit implementation is shell.gtk.cpp; no toolkit type appears here.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.hpp"
#include "core/result.hpp"

namespace druvo::webshell {

// One answer to a request on the private origin.
struct SchemeResponse {
  int status = 200;
  std::string content_type;
  std::vector<std::pair<std::string, std::string>> headers;
  // Handed to the web view as it is: the shell keeps a reference until the
  // engine has read it, so shared bytes are never copied per request.
  std::shared_ptr<const std::string> body;
};
// Answers a request for `uri` on the private origin. Main thread.
using SchemeHandler = std::function<SchemeResponse(const std::string& uri)>;

struct WindowOptions {
  std::string label;
  std::string title;
  // A path below the private origin ("index.html") when `external` is
  // false, else an outside address loaded as it is.
  std::string url;
  bool external = false;
  int width = 800;  // inner size, logical pixels
  int height = 600;
  std::optional<int> min_width;
  std::optional<int> min_height;
  // Only windows with the bridge can reach the shell from their page.
  bool bridge = false;
  // A page window: `url` is one isolated page's address, the only page the
  // window shows; it has no bridge.
  bool isolated_page = false;
};

struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  bool empty() const { return rgba.empty(); }
};

// What a page asked for through the bridge, after the shell's own checks.
struct PageRequest {
  std::string window_label;
  bool private_origin = false;  // the view's current URI is on the private origin
  std::string cmd;
  Json args;
};
// Answers one request, exactly once. Any thread: the reply is carried to the
// main loop before it reaches the page.
using Reply = std::function<void(CommandResult)>;

// One item of a menu: an id and its text, or a separator (empty id).
struct MenuItem {
  std::string id;
  std::string label;
  static MenuItem separator() { return {}; }
};
struct MenuSpec {
  std::string title;  // the submenu's title in a menu bar
  std::vector<MenuItem> items;
};

struct ShellOptions {
  std::string scheme = "druvo";
  std::string host = "localhost";
  SchemeHandler serve;
  // The scheme of the pages built from agent output, each an origin of its
  // own that only the page's frame or page window is served.
  std::string isolated_scheme = "druvo-isolated";
  // Scripts injected into the page world of every bridged window's top
  // frame before the page's own scripts, after the bridge itself.
  std::vector<std::string> page_scripts;
  // Every request that passed the shell's checks. Main thread.
  std::function<void(PageRequest, Reply)> on_request;
  // After the configured windows exist, once. Main thread.
  std::function<void()> on_ready;
  // A window's page finished loading, or failed to: once per load. Work
  // that can wait for the first page goes here rather than in on_ready.
  // Main thread.
  std::function<void(const std::string& label)> on_page_loaded;
  // Any window gained the focus. Main thread.
  std::function<void(const std::string& label)> on_focus_gained;
  // An application-menu item was chosen. Main thread.
  std::function<void(const std::string& item_id)> on_menu_item;
  // A page asked for a web or mail address that does not belong in its
  // window; it goes to the system browser. Main thread.
  std::function<void(const std::string& uri)> open_outside;
  IconImage icon;
  // Debug builds: the development server's origin, whose pages may use the
  // bridge like those of the private origin.
  std::optional<std::string> trusted_dev_origin;
};

class Shell {
 public:
  // Main thread; initialises the toolkit and registers the private scheme.
  // Fails when there is no display.
  static Result<std::unique_ptr<Shell>> create(ShellOptions options);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // The private origin, "druvo://localhost".
  std::string origin() const;

  // Runs the event loop: creates `windows`, calls on_ready, then dispatches
  // until an exit is asked for, the last window closes, or SIGINT/SIGTERM
  // arrives. Answers the exit code. Main thread.
  int run(const std::vector<WindowOptions>& windows);

  // After `run`: keeps carrying out posted work on the main thread until
  // `done` answers true, so threads that wait for the main loop can finish.
  // Creates no windows any more. Main thread.
  void pump_until(const std::function<bool()>& done);

  // Main thread. Refuses a label in use or one outside [A-Za-z0-9-/:_],
  // and every window once the application is exiting.
  Result<void> create_window(const WindowOptions& options);
  bool has_window(const std::string& label) const;
  // Shows the window and gives it the focus; false when there is none.
  bool show_and_focus(const std::string& label);
  // Gives the focus to a window that is visible and not minimised.
  bool focus(const std::string& label);
  // Puts the application menu (one submenu) above the window's page.
  bool set_app_menu(const std::string& label, const MenuSpec& menu);

  // Any thread: runs `work` on the main loop.
  void post(std::function<void()> work);
  // Any thread: `event` to every bridged page's listeners.
  void emit(const std::string& event, const Json& payload);
  // Any thread: a message to one callback of the window's page.
  void send_to_callback(const std::string& label, std::uint32_t callback, const Json& message);
  // Any thread: ends the event loop with `code`.
  void request_exit(int code);
  // Any thread: runs `body` as the body of an async function in the page
  // world of the window's top frame; `done` gets the awaited value as JSON
  // text ("null" for undefined), or the error, on the main thread. For test
  // programs that drive a page as its user would.
  void call_page_function(const std::string& label, const std::string& body,
                          std::function<void(Result<std::string>)> done);

  // The built-in "window" and "event" commands, for the window `label`.
  // Main thread; `reply` may be called later (dialogs).
  void window_command(const std::string& label, const std::string& cmd, const Json& args, const Reply& reply);
  // The commands window_command answers; any other is "not available".
  static std::vector<std::string_view> window_commands();
  void event_command(const std::string& label, const std::string& cmd, const Json& args, const Reply& reply);
  // The isolated pages of the window `label`: "create" keeps a page for the
  // window's frames and answers {url}; "release" frees one by its url;
  // "open_window" shows a page in a page window of its own, freed when the
  // window closes; "focus" moves the keyboard into a frame's page. Main
  // thread.
  void isolated_page_command(const std::string& label, const std::string& cmd, const Json& args, const Reply& reply);
  // The native folder or file picker; `done` gets the chosen paths (none
  // when cancelled). Main thread; the loop keeps running while it is open.
  struct PickOptions {
    bool directory = false;
    bool multiple = false;
    bool save = false;
    std::optional<std::string> title;
    std::optional<std::string> default_path;
  };
  void pick(const PickOptions& options, std::function<void(std::vector<std::string>)> done);

  // The application icon as a PNG file written for the tray; empty when
  // there is no icon.
  std::string icon_png_path() const;

  struct Impl;

 private:
  explicit Shell(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The bridge's script texts (bridge.js, relay.js).
const std::string& bridge_page_script();
const std::string& bridge_relay_script();

}  // namespace druvo::webshell
