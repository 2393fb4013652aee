/*
 * Keeps the two menus as fixed tables and turns a chosen id into a call on the actions the shell
 * supplies. Each handler accepts only its own prefix, strips it and passes the rest to one shared
 * routine, so both menus behave alike. Showing the main window is handled apart, for the tray
 * alone.
 */
#include "tray_menu.hpp"

#include <filesystem>

#include "app_identity.hpp"
#include "platform/folders.hpp"
#include "platform/host.hpp"
#include "platform/open_external.hpp"

namespace druvo {

const std::vector<MenuEntry>& tray_menu_entries() {
  // Built on the first call and kept until the program exits, so the returned reference stays
  // valid.
  static const std::vector<MenuEntry> entries = {
      {"tray_show", "Show Druvo"},
      {"", ""},
      {"tray_check_updates", "Check for Updates\u2026"},
      {"tray_restart_executor", "Restart Local Executor"},
      {"tray_open_logs", "Open Logs"},
      {"", ""},
      {"tray_quit", "Quit Druvo"},
  };
  return entries;
}

const std::vector<MenuEntry>& app_menu_entries() {
  static const std::vector<MenuEntry> entries = {
      {"menu_check_updates", "Check for Updates\u2026"},
      {"", ""},
      {"menu_restart_executor", "Restart Local Executor"},
      {"menu_open_logs", "Open Logs"},
      {"", ""},
      {"menu_quit", "Quit Druvo"},
  };
  return entries;
}

std::string installer_download_url() {
  return "https://" + std::string(kDownloadHost) + "/" + platform::installer_file_name();
}

namespace {

// The shared actions of both menus, by the id without its prefix.
void act(const std::string& action, const MenuActions& a) {
  // Each action is tested before its call because calling an empty std::function throws; an unset
  // action or unknown name does nothing.
  if (action == "check_updates") {
    if (a.open_external) a.open_external(installer_download_url());
  } else if (action == "restart_executor") {
    if (a.restart_executor) a.restart_executor();
  } else if (action == "open_logs") {
    if (a.open_data_folder) a.open_data_folder();
  } else if (action == "quit") {
    if (a.exit) a.exit(0);
  }
}

}  // namespace

void on_tray_menu_event(const std::string& id, const MenuActions& a) {
  if (id.rfind("tray_", 0) != 0) return;
  // The prefix is five characters long, so "tray_open_logs" becomes "open_logs"; a prefix of
  // another length needs a new offset here.
  std::string action = id.substr(5);
  if (action == "show") {
    if (a.show_main) a.show_main();
    return;
  }
  act(action, a);
}

void on_app_menu_event(const std::string& id, const MenuActions& a) {
  if (id.rfind("menu_", 0) != 0) return;
  act(id.substr(5), a);
}

void open_data_folder() {
  std::filesystem::path folder = platform::home_folder().value_or(std::filesystem::path(".")) / ".druvo";
  (void)platform::create_private_folder(folder);
  (void)platform::open_with_desktop(folder.string());
}

}  // namespace druvo
