#pragma once
// The tray menu and the application menu: their items in order, and what
// each item does. Toolkit-free; the shell builds the menus from these
// tables and hands every chosen id to the handlers.
#include <functional>
#include <string>
#include <vector>

namespace druvo {

struct MenuEntry {
  std::string id;  // empty: a separator
  std::string label;
};

const std::vector<MenuEntry>& tray_menu_entries();
// The items of the one submenu "Druvo" of the application menu.
const std::vector<MenuEntry>& app_menu_entries();
inline constexpr const char* kAppMenuTitle = "Druvo";
inline constexpr const char* kTrayTooltip = "Druvo";

// The download address of this platform's package, which "Check for
// Updates…" opens.
std::string installer_download_url();

// What the menu handlers act on.
struct MenuActions {
  std::function<void()> show_main;  // show "main", then focus it
  std::function<void(const std::string&)> open_external;
  std::function<void()> restart_executor;  // a forced ensure on a new thread
  std::function<void()> open_data_folder;
  std::function<void(int)> exit;
};

// The tray's handler: acts on the tray_ ids and ignores every other id.
void on_tray_menu_event(const std::string& id, const MenuActions& actions);
// The application menu's handler: acts on the menu_ ids only.
void on_app_menu_event(const std::string& id, const MenuActions& actions);

// The data folder `.druvo` under the home folder (else under "."), created
// with its parents when missing (a failure is ignored), then opened with
// the desktop's file manager (a failure is ignored).
void open_data_folder();

}  // namespace druvo
