#pragma once
// The configuration compiled into the program: identity, the main window,
// the content security policy, the bundle and the updater's settings.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"
#include "core/result.hpp"

namespace druvo {

enum class TitleBarStyle { visible, transparent, overlay };

// One window of the configuration. The defaults are a plain window's.
struct WindowConfig {
  std::string label;
  std::string url;
  std::string title;
  double width = 800, height = 600;  // inner size, logical pixels
  std::optional<double> min_width, min_height, max_width, max_height;
  std::optional<double> x, y;
  bool create = true;
  bool visible = true;
  bool decorations = true;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool focus = true;
  bool focusable = true;
  bool center = false;
  bool maximized = false;
  bool fullscreen = false;
  bool transparent = false;
  bool always_on_top = false;
  bool always_on_bottom = false;
  bool visible_on_all_workspaces = false;
  bool content_protected = false;
  bool skip_taskbar = false;
  bool shadow = true;
  bool drag_drop_enabled = true;
  bool hidden_title = false;                               // macOS only
  TitleBarStyle title_bar_style = TitleBarStyle::visible;  // macOS only
};

struct SecurityConfig {
  std::string csp;  // one policy for every build
  bool freeze_prototype = false;
  bool allow_page_policy_changes = true;  // nonces and hashes per HTML page
  bool asset_protocol = false;            // no local-file asset protocol
  bool isolation_frame = false;           // pages talk to the shell directly
};

struct BundleConfig {
  std::vector<std::string> icons;         // relative to the source folder
  std::vector<std::string> external_bin;  // programs shipped beside the executable
};

struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::optional<std::string> dev_url;  // debug builds only
  std::string frontend_dist;           // relative to the shell's source folder
  std::vector<WindowConfig> windows;
  SecurityConfig security;
  bool global_api = true;  // the global API object is injected into every page
  BundleConfig bundle;
  Json updater;  // handed to the updater service unchanged
};

// Every value above from constants; `backend_url` is the deployment the
// client was built for (empty when none). Fails only when a constant does not
// parse (a back-end URL that is not an http(s) or ws(s) address).
Result<AppConfig> compiled_app_config(std::string_view backend_url);

}  // namespace druvo
