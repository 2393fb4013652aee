/*
 * Answers the `plugin:service|command` calls a page makes, from one static table of handlers. A
 * call enters at `handle`, which insists on an argument map and sets up the error boundary;
 * `route` then splits the name, finds the row and runs its handler. Handlers read their arguments
 * through small typed readers that throw on a wrong kind, then answer at once, ask the host, or
 * hand store, notification and updater work to `run_blocking`. Such a job works on its own copies
 * and on a reference to the host, which therefore has to outlive it. The list of routed commands
 * is derived from the same table, so the two cannot drift apart.
 */
#include "webshell/services.hpp"

#include <limits>
#include <stdexcept>

#include "core/command_boundary.hpp"
#include "dispatch/args.hpp"
#include "shell_scope.hpp"

namespace druvo::webshell {
namespace {

// Thrown by the readers below when an argument is of the wrong kind; the
// command boundary in `handle` turns it into the command's error answer.
struct BadArgument : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being `[[noreturn]]`, it lets the readers use the value right after their kind check without an
// else branch. Nothing may be answered before a reader has run, since the throw becomes the
// answer.
[[noreturn]] void bad_argument(const std::string& cmd, std::string_view key, const Json& value,
                               std::string_view expected) {
  // With `directory` given as text to the open dialog, this reads: invalid args `directory` for
  // command `plugin:dialog|open`: invalid type: (what was found), expected a boolean.
  throw BadArgument("invalid args `" + std::string(key) + "` for command `" + cmd +
                    "`: invalid type: " + describe_unexpected(value) + ", expected " + std::string(expected));
}

// The value under `key`, or null when it is missing.
const Json& field(const Json& object, std::string_view key) {
  // Static because a reference to it is returned. When the key exists, the reference points into
  // `object` instead and is valid only as long as that is.
  static const Json null_value;
  auto it = object.find(key);
  return it == object.end() ? null_value : *it;
}

// Missing and null read as "not given"; any other kind than the one asked
// for is an error of the whole command.
std::optional<std::string> opt_text(const std::string& cmd, const Json& object, std::string_view key) {
  const Json& v = field(object, key);
  if (v.is_null()) return std::nullopt;
  if (!v.is_string()) bad_argument(cmd, key, v, "a string");
  return v.get<std::string>();
}

// A missing text and an empty one look the same to the caller; use `opt_text` where the difference
// matters.
std::string text_arg(const std::string& cmd, const Json& object, std::string_view key) {
  return opt_text(cmd, object, key).value_or(std::string());
}

// Missing or null means false. Numbers and strings such as 1 or "true" are refused, not converted.
bool flag_arg(const std::string& cmd, const Json& object, std::string_view key) {
  const Json& v = field(object, key);
  if (v.is_null()) return false;
  if (!v.is_boolean()) bad_argument(cmd, key, v, "a boolean");
  return v.get<bool>();
}

// The result refers either to the static empty map or into `args`, so it must not outlive the
// call's arguments. The empty map lets callers look up keys without first asking whether options
// were given.
const Json& options_of(const std::string& cmd, const Json& args) {
  static const Json empty = Json::object();
  const Json& v = field(args, "options");
  if (v.is_null()) return empty;
  if (!v.is_object()) bad_argument(cmd, "options", v, "a map");
  return v;
}

// A missing or null code means 0, an ordinary exit. Anything that is not a whole number within the
// range of int is an error, so a code is never silently cut down; 1.0 is refused too, being a
// float.
int exit_code_arg(const std::string& cmd, const Json& args) {
  const Json& v = field(args, "code");
  if (v.is_null()) return 0;
  // The unsigned test at the end catches values too big for a signed 64-bit integer. For example
  // 18446744073709551615 reads as -1 through `std::int64_t` and would pass both range tests, but
  // as an unsigned number it is above the int maximum and is refused.
  bool fits = v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
              v.get<std::int64_t>() <= std::numeric_limits<int>::max() &&
              !(v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<int>::max());
  if (!fits) bad_argument(cmd, "code", v, "i32");
  return static_cast<int>(v.get<std::int64_t>());
}

// Used both for commands listed as not offered and for names the table does not know, so a page
// gets the same kind of answer for either.
CommandResult unavailable(const std::string& service, const std::string& cmd) {
  return make_error(ErrorCode::refused, "plugin:" + service + "|" + cmd + " is not available in this shell");
}

}  // namespace

bool shell_open_allowed(const std::string& target) { return check_shell_open_target(target).ok(); }

// Reads a channel reference such as "__CHANNEL__:42", which gives 42. Anything else, including a
// bare prefix, a sign or a trailing character, gives no value instead of an error.
std::optional<std::uint32_t> channel_id(const Json& value) {
  static const std::string prefix = "__CHANNEL__:";
  if (!value.is_string()) return std::nullopt;
  const std::string& s = value.get_ref<const std::string&>();
  // At most nine digits are let through. The largest id is then 999999999, which fits in 32 bits,
  // so the sum below needs no overflow check.
  if (s.compare(0, prefix.size(), prefix) != 0 || s.size() == prefix.size() || s.size() > prefix.size() + 9) {
    return std::nullopt;
  }
  std::uint32_t id = 0;
  for (size_t i = prefix.size(); i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    // Shifts the digits so far one place left and adds the next: for "42", 0 * 10 + 4 = 4, then 4
    // * 10 + 2 = 42.
    id = id * 10 + static_cast<std::uint32_t>(s[i] - '0');
  }
  return id;
}

// All options are read before the host is asked, so a wrong one fails the command without a dialog
// appearing. The answer comes from the callback, once the host reports the chosen paths.
void BuiltinServices::dialog(const Call& call, Reply reply) {
  const Json& o = options_of(call.full, call.args);
  Shell::PickOptions pick;
  pick.save = call.command == "save";
  pick.directory = flag_arg(call.full, o, "directory");
  pick.multiple = flag_arg(call.full, o, "multiple");
  pick.title = opt_text(call.full, o, "title");
  pick.default_path = opt_text(call.full, o, "defaultPath");
  // A save dialog answers with a single path even when the page also asked for `multiple`.
  bool multiple = pick.multiple && !pick.save;
  host_.pick(pick, [reply, multiple](std::vector<std::string> paths) {
    // No paths is answered with null. This has to come before `front()`, which is undefined on an
    // empty vector.
    if (paths.empty()) return reply(Json(nullptr));
    // The shape follows the request, not the number of paths: with `multiple`, one chosen file is
    // still a list of one, otherwise it is a plain string.
    if (multiple) return reply(Json(paths));
    reply(Json(paths.front()));
  });
}

// Title and body are read here rather than in the job, so that a wrong kind is thrown while the
// boundary in `handle` is still around it.
void BuiltinServices::notify(const Call& call, Reply reply) {
  const Json& o = options_of(call.full, call.args);
  std::string title = text_arg(call.full, o, "title");
  std::string body = text_arg(call.full, o, "body");
  ServiceHost& host = host_;
  // The job takes copies because `call` is a local of `route` and may be gone when it runs. For
  // the same reason it reports failures through `answer_or_failure`, not through the boundary in
  // `handle`.
  host_.run_blocking([&host, full = call.full, title, body, reply] {
    reply(answer_or_failure(full, [&]() -> CommandResult {
      if (auto shown = host.notify(title, body); !shown) return std::move(shown).take_error();
      return Json(nullptr);
    }));
  });
}

// "download", "install" and "download_and_install"; the download reports its
// progress to the page's channel when the page gave one.
void BuiltinServices::update(const Call& call, Reply reply) {
  const Json& args = call.args;
  // The key is tested first because `[]` on a const object requires it to exist. A missing or
  // malformed channel does not fail the command; the download then runs without progress messages.
  std::optional<std::uint32_t> channel = args.contains("onEvent") ? channel_id(args["onEvent"]) : std::nullopt;
  ServiceHost& host = host_;
  host_.run_blocking(
      [&host, updater = updater_, cmd = call.command, full = call.full, args, channel, label = call.label, reply] {
        // Captures the job's own variables by reference, so it may be called only while the job is
        // running and must not be kept by the updater.
        auto progress = [&](const Json& message) {
          if (channel) host.send_to_callback(label, *channel, message);
        };
        reply(answer_or_failure(full, [&]() -> CommandResult {
          if (cmd == "install") return updater->install(args);
          if (cmd == "download") return updater->download(args, progress);
          // The fall-through case: the table sends just three commands here, and a fourth would
          // end up as a download with install unless it gets its own test.
          return updater->download_and_install(args, progress);
        }));
      });
}

// The handlers capture nothing and receive the `BuiltinServices` object as an argument, which lets
// one table serve all instances.
const std::vector<BuiltinServices::ServiceRoute>& BuiltinServices::routes() {
  using S = BuiltinServices;
  // Handlers that several commands share.
  constexpr Handler window = [](S& s, const Call& c, Reply r) {
    (void)opt_text(c.full, c.args, "label");  // a label of the wrong kind never falls back to the caller's window
    // The check above only validates; the arguments go on unchanged, together with the caller's
    // label, and the host works out which window is meant.
    s.host_.window_command(c.label, c.command, c.args, r);
  };
  constexpr Handler event = [](S& s, const Call& c, Reply r) { s.host_.event_command(c.label, c.command, c.args, r); };
  constexpr Handler isolated_page = [](S& s, const Call& c, Reply r) {
    s.host_.isolated_page_command(c.label, c.command, c.args, r);
  };
  // Store commands share one job: the command name travels along and `store->command` tells them
  // apart, so a new name needs a table entry and support there.
  constexpr Handler store = [](S& s, const Call& c, Reply r) {
    s.host_.run_blocking([store = s.store_, cmd = c.command, full = c.full, args = c.args, r] {
      r(answer_or_failure(full, [&] { return store->command(cmd, args); }));
    });
  };
  constexpr Handler dialog = [](S& s, const Call& c, Reply r) { s.dialog(c, std::move(r)); };
  constexpr Handler notify = [](S& s, const Call& c, Reply r) { s.notify(c, std::move(r)); };
  constexpr Handler update = [](S& s, const Call& c, Reply r) { s.update(c, std::move(r)); };
  constexpr Handler answer_null = [](S&, const Call&, Reply r) { r(Json(nullptr)); };
  constexpr Handler answer_granted = [](S&, const Call&, Reply r) { r(Json("granted")); };
  constexpr Handler answer_empty_list = [](S&, const Call&, Reply r) { r(Json::array()); };
  // Both program-starting commands end here, so no program is run whatever the arguments. The name
  // is read only for the message, and one of the wrong kind gives the argument error instead.
  constexpr Handler refuse_program = [](S&, const Call& c, Reply r) {
    r(make_error(ErrorCode::refused,
                 "program not allowed on the configured shell scope: " + text_arg(c.full, c.args, "program")));
  };
  // Permitted commands this shell has no part for.
  constexpr Handler not_here = [](S&, const Call& c, Reply r) { r(unavailable(c.service, c.command)); };
  // Every command named goes to one handler.
  auto each_to = [](Handler handler, std::initializer_list<std::string_view> names) {
    std::vector<CommandRoute> commands;
    for (std::string_view name : names) commands.push_back({.command = name, .handler = handler});
    return commands;
  };
  // Built once, on the first call. Service names must be unique, since `route` stops at the first
  // match; command names need to be unique only within their service, as "close" under window and
  // resources shows.
  static const std::vector<ServiceRoute> table = {
      {.service = "window",
       .commands = each_to(window, {"available_monitors",
                                    "current_monitor",
                                    "cursor_position",
                                    "get_all_windows",
                                    "inner_position",
                                    "inner_size",
                                    "is_always_on_top",
                                    "is_closable",
                                    "is_decorated",
                                    "is_enabled",
                                    "is_focused",
                                    "is_fullscreen",
                                    "is_maximizable",
                                    "is_maximized",
                                    "is_minimizable",
                                    "is_minimized",
                                    "is_resizable",
                                    "is_visible",
                                    "monitor_from_point",
                                    "outer_position",
                                    "outer_size",
                                    "primary_monitor",
                                    "scale_factor",
                                    "theme",
                                    "title",
                                    "internal_toggle_maximize",
                                    "close",
                                    "maximize",
                                    "minimize",
                                    "set_focus",
                                    "start_dragging",
                                    "toggle_maximize",
                                    "unmaximize"})},
      {.service = "webview",
       .commands =
           each_to(window, {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"})},
      {.service = "event", .commands = each_to(event, {"emit", "emit_to", "listen", "unlisten"})},
      {.service = "isolated_page",
       .commands = each_to(isolated_page, {"create", "focus", "open_window", "place", "release", "stop"})},
      {.service = "dialog", .commands = each_to(dialog, {"open", "save"})},
      {.service = "app",
       .commands =
           {
               {.command = "version", .handler = [](S& s, const Call&, Reply r) { r(Json(s.app_.version)); }},
               {.command = "name", .handler = [](S& s, const Call&, Reply r) { r(Json(s.app_.name)); }},
               {.command = "identifier", .handler = [](S& s, const Call&, Reply r) { r(Json(s.app_.identifier)); }},
               // the shell is built with the program
               {.command = "webshell_version", .handler = [](S& s, const Call&, Reply r) { r(Json(s.app_.version)); }},
               {.command = "bundle_type", .handler = answer_null},
               {.command = "register_listener", .handler = answer_null},
               {.command = "remove_listener", .handler = answer_null},
           }},
      {.service = "process",
       .commands =
           {
               {.command = "exit",
                .handler =
                    [](S& s, const Call& c, Reply r) {
                      // Read before anything is answered, so a bad code gives an error and the
                      // program keeps running.
                      int code = exit_code_arg(c.full, c.args);
                      // The answer goes out first, because after `exit` there may be nobody left
                      // to send it. Restart keeps the same order.
                      r(Json(nullptr));
                      s.host_.exit(code);
                    }},
               {.command = "restart",
                .handler =
                    [](S& s, const Call&, Reply r) {
                      r(Json(nullptr));
                      s.host_.restart();
                    }},
           }},
      {.service = "shell",
       .commands =
           {
               {.command = "open",
                .handler =
                    [](S& s, const Call& c, Reply r) {
                      std::string target = text_arg(c.full, c.args, "path");
                      // This check must stay ahead of `open_url`: it is what limits the targets a
                      // page can hand to the system from here.
                      if (!shell_open_allowed(target)) {
                        return r(make_error(ErrorCode::refused,
                                            "shell open refused: only web, mail and telephone links may be opened"));
                      }
                      if (auto opened = s.host_.open_url(target); !opened) return r(std::move(opened).take_error());
                      r(Json(nullptr));
                    }},
               {.command = "execute", .handler = refuse_program},
               {.command = "spawn", .handler = refuse_program},
               {.command = "stdin_write",
                .handler = [](S&, const Call&,
                              Reply r) { r(make_error(ErrorCode::not_found, "no child process is running")); }},
           }},
      {.service = "resources",
       .commands =
           {
               {.command = "close",
                .handler =
                    [](S& s, const Call& c, Reply r) {
                      const Json& args = c.args;
                      if (args.contains("rid") && args["rid"].is_number_unsigned() &&
                          s.store_->close(args["rid"].get<std::uint32_t>())) {
                        return r(Json(nullptr));
                      }
                      // A missing, negative or non-numeric id ends here too, with the same answer
                      // as an id the store does not close, rather than with an argument error.
                      r(make_error(ErrorCode::not_found, "the resource id is not open"));
                    }},
           }},
      {.service = "store",
       .commands = each_to(store, {"clear", "delete", "entries", "get", "get_store", "has", "keys", "length", "load",
                                   "reload", "reset", "save", "set", "values"})},
      {.service = "notification",
       .commands =
           {
               {.command = "is_permission_granted", .handler = [](S&, const Call&, Reply r) { r(Json(true)); }},
               {.command = "request_permission", .handler = answer_granted},
               {.command = "permission_state", .handler = answer_granted},
               {.command = "check_permissions", .handler = answer_granted},
               {.command = "get_active", .handler = answer_empty_list},
               {.command = "get_pending", .handler = answer_empty_list},
               {.command = "notify", .handler = notify},
               {.command = "show", .handler = notify},
               {.command = "batch", .handler = not_here},
               {.command = "cancel", .handler = not_here},
               {.command = "create_channel", .handler = not_here},
               {.command = "delete_channel", .handler = not_here},
               {.command = "list_channels", .handler = not_here},
               {.command = "register_action_types", .handler = not_here},
               {.command = "register_listener", .handler = not_here},
               {.command = "remove_active", .handler = not_here},
           }},
      {.service = "updater",
       .commands =
           {
               {.command = "check",
                .handler =
                    [](S& s, const Call& c, Reply r) {
                      s.host_.run_blocking([updater = s.updater_, full = c.full, args = c.args, r] {
                        r(answer_or_failure(full, [&] { return updater->check(args); }));
                      });
                    }},
               {.command = "download_and_install", .handler = update},
               {.command = "download", .handler = update},
               {.command = "install", .handler = update},
           }},
      // Granted services this shell does not offer: images, menus, paths and
      // tray icons of the page's own.
      {.service = "image", .absent = true},
      {.service = "menu", .absent = true},
      {.service = "path", .absent = true},
      {.service = "tray", .absent = true},
  };
  return table;
}

// Lists full names such as `plugin:window|close`. Commands that are routed only to be refused,
// like `plugin:notification|batch`, are included; absent services have no commands and show up by
// service name alone.
BuiltinServices::RoutedCommands BuiltinServices::routed_commands() {
  RoutedCommands routed;
  for (const ServiceRoute& s : routes()) {
    if (s.absent) routed.absent_services.emplace_back(s.service);
    for (const CommandRoute& c : s.commands) {
      routed.commands.push_back("plugin:" + std::string(s.service) + "|" + std::string(c.command));
    }
  }
  return routed;
}

void BuiltinServices::handle(const std::string& label, const std::string& full, const Json& args, Reply reply) {
  // A second handle on the reply, taken before `reply` is moved into `route`; without it the
  // boundary would have only a moved-from reply to report an error with.
  Reply answer = reply;
  run_or_report(
      full,
      [&] {
        // Checked once here, so the handlers can look up keys in `args` without testing that it is
        // a map.
        if (!args.is_object()) {
          throw BadArgument("invalid args for command `" + full + "`: invalid type: " + describe_unexpected(args) +
                            ", expected a map");
        }
        route(label, full, args, std::move(reply));
      },
      answer);
}

void BuiltinServices::route(const std::string& label, const std::string& full, const Json& args, Reply reply) {
  // Drops the prefix by length without comparing it, so callers must pass only names that begin
  // with it. `plugin:window|close` leaves `window|close`, which splits into service `window` and
  // command `close`.
  std::string rest = full.substr(std::string("plugin:").size());
  size_t bar = rest.find('|');
  std::string service = rest.substr(0, bar);
  // Without a bar the whole rest is the service and the command stays empty, which matches no row
  // and so ends as unavailable.
  std::string cmd = bar == std::string::npos ? std::string() : rest.substr(bar + 1);
  const Call call{label, full, service, cmd, args};

  for (const ServiceRoute& s : routes()) {
    if (s.service != service) continue;
    for (const CommandRoute& c : s.commands) {
      if (c.command == cmd) return c.handler(*this, call, std::move(reply));
    }
    break;
  }
  // Reached for an unknown service, an unknown command and an absent service, whose command list
  // is empty. `reply` is still intact here, as it is moved only on the path that returns.
  reply(unavailable(service, cmd));
}

}  // namespace druvo::webshell
