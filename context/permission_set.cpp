/*
 * Holds the table of service commands open to pages and decides the route of each IPC request.
 * resolved_permission_set flattens the table into a map keyed by full command text, and
 * check_ipc_request looks requests up there and tests the caller against the entries found. A
 * service command is refused unless an entry admits it, so exposing a new one means adding it to
 * the table. Commands without the "plugin:" prefix are not judged here but left to the dispatcher.
 */
#include "permission_set.hpp"

#include <array>
#include <initializer_list>

#include "app_identity.hpp"

namespace druvo {
namespace {

// The initializer_list does not own its strings; it refers to an array that lives as long as the
// static table built below.
struct ServiceGrant {
  std::string_view service;
  std::initializer_list<std::string_view> commands;
};

// What the pages may call, by service. The page may read everything about
// its window and drag, maximize, restore, minimize, focus and close it, but
// not resize, move, hide, show, retitle or restyle it, nor create windows.
const std::array<ServiceGrant, 16>& granted_commands() {
  // The array size must follow the number of services: an extra row does not compile, while a
  // missing one leaves an empty grant that adds no keys.
  static const std::array<ServiceGrant, 16> kGrants = {{
      {"app",
       {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "version", "webshell_version"}},
      {"dialog", {"open", "save"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      // pages built from agent output, each on an origin of its own
      {"isolated_page", {"create", "focus", "open_window", "place", "release", "stop"}},
      {"menu",
       {"append",
        "create_default",
        "get",
        "insert",
        "is_checked",
        "is_enabled",
        "items",
        "new",
        "popup",
        "prepend",
        "remove",
        "remove_at",
        "set_accelerator",
        "set_as_app_menu",
        "set_as_help_menu_for_nsapp",
        "set_as_window_menu",
        "set_as_windows_menu_for_nsapp",
        "set_checked",
        "set_enabled",
        "set_icon",
        "set_text",
        "text"}},
      {"notification",
       {"batch", "cancel", "check_permissions", "create_channel", "delete_channel", "get_active", "get_pending",
        "is_permission_granted", "list_channels", "notify", "permission_state", "register_action_types",
        "register_listener", "remove_active", "request_permission", "show"}},
      {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
      {"process", {"exit", "restart"}},
      {"resources", {"close"}},
      {"shell", {"execute", "open", "spawn", "stdin_write"}},
      {"store",
       {"clear", "delete", "entries", "get", "get_store", "has", "keys", "length", "load", "reload", "reset", "save",
        "set", "values"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
        "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
      {"updater", {"check", "download", "download_and_install", "install"}},
      {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window",
       {// queries
        "available_monitors", "current_monitor", "cursor_position", "get_all_windows", "inner_position", "inner_size",
        "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused", "is_fullscreen",
        "is_maximizable", "is_maximized", "is_minimizable", "is_minimized", "is_resizable", "is_visible",
        "monitor_from_point", "outer_position", "outer_size", "primary_monitor", "scale_factor", "theme", "title",
        // the drag region's double-click
        "internal_toggle_maximize",
        // actions
        "close", "maximize", "minimize", "set_focus", "start_dragging", "toggle_maximize", "unmaximize"}},
  }};
  return kGrants;
}

// Compares the whole label without recursion, going back only to the latest wildcard. For "a*c"
// against "abcc", the "*" first takes nothing, then "b"; "c" matches, but one "c" is left over, so
// the "*" grows to "bc" and the last "c" completes the match.
bool glob_match(std::string_view p, std::string_view s) {
  std::size_t pi = 0, si = 0, star = std::string_view::npos, resume = 0;
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == s[si])) {
      ++pi;
      ++si;
    } else if (pi < p.size() && p[pi] == '*') {
      // Remembers where the wildcard stands and where its run begins, starting with an empty run.
      star = pi++;
      resume = si;
    } else if (star != std::string_view::npos) {
      // On a mismatch the latest wildcard takes one more character and the rest of the pattern is
      // tried again. Earlier wildcards need no second look, since the latest can absorb whatever
      // they would have.
      pi = star + 1;
      si = ++resume;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  // Pattern text left over after the label has ended is a failure: "main?" does not match "main".
  return pi == p.size();
}

// A match in either list is enough, so an entry with both lists empty admits nobody.
bool entry_matches(const PermissionEntry& entry, const IpcCaller& caller) {
  if (!caller.private_origin) return false;  // every entry is for the private origin only
  for (const auto& w : entry.windows) {
    if (w.matches(caller.window_label)) return true;
  }
  for (const auto& w : entry.webviews) {
    if (w.matches(caller.webview_label)) return true;
  }
  return false;
}

}  // namespace

bool GlobPattern::matches(std::string_view label) const { return glob_match(pattern_, label); }

// Keys have the form in which requests arrive, for example "plugin:dialog|open".
PermissionSet resolved_permission_set() {
  PermissionSet set;
  const GlobPattern main_window{std::string(kMainWindowLabel)};
  for (const auto& grant : granted_commands()) {
    for (auto command : grant.commands) {
      std::string key = "plugin:" + std::string(grant.service) + "|" + std::string(command);
      // The webview list stays empty, so access follows the window label alone and every webview
      // inside that window shares it.
      set.allowed[key].push_back(PermissionEntry{PermissionOrigin::local, {main_window}, {}});
    }
  }
  return set;
}

IpcDecision check_ipc_request(const PermissionSet& set, std::string_view command, const IpcCaller& caller) {
  constexpr std::string_view kPrefix = "plugin:";
  // This test has to come before the lookup: the command carries the service prefix but has no
  // entry in the granted table, so it would be refused further down.
  if (command == kFetchChannelDataCommand) return {IpcRoute::channel_data, {}, {}, {}};
  if (command.substr(0, kPrefix.size()) != kPrefix) return {IpcRoute::dispatcher, {}, {}, {}};

  std::string_view rest = command.substr(kPrefix.size());
  std::size_t bar = rest.find('|');
  // The map's transparent comparator allows searching by string_view without building a key. The
  // full text must match exactly, including case.
  auto it = set.allowed.find(command);
  if (bar != std::string_view::npos && it != set.allowed.end()) {
    for (const auto& entry : it->second) {
      if (entry_matches(entry, caller)) {
        // For "plugin:store|get" the rest is "store|get" with the bar at 5, giving service "store"
        // and command "get". Both are copied, so the decision does not depend on the request's
        // buffer.
        return {IpcRoute::service, std::string(rest.substr(0, bar)), std::string(rest.substr(bar + 1)), {}};
      }
    }
  }
  // An unknown command and a known one from the wrong window or origin get the same text, so the
  // message does not tell which check failed.
  return {IpcRoute::refused, {}, {}, "Command " + std::string(command) + " not allowed by ACL"};
}

}  // namespace druvo
