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

[[noreturn]] void bad_argument(const std::string& cmd, std::string_view key, const Json& value, std::string_view expected) {
  throw BadArgument("invalid args `" + std::string(key) + "` for command `" + cmd + "`: invalid type: " +
                    describe_unexpected(value) + ", expected " + std::string(expected));
}

// The value under `key`, or null when it is missing.
const Json& field(const Json& object, std::string_view key) {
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

std::string text_arg(const std::string& cmd, const Json& object, std::string_view key) {
  return opt_text(cmd, object, key).value_or(std::string());
}

bool flag_arg(const std::string& cmd, const Json& object, std::string_view key) {
  const Json& v = field(object, key);
  if (v.is_null()) return false;
  if (!v.is_boolean()) bad_argument(cmd, key, v, "a boolean");
  return v.get<bool>();
}

const Json& options_of(const std::string& cmd, const Json& args) {
  static const Json empty = Json::object();
  const Json& v = field(args, "options");
  if (v.is_null()) return empty;
  if (!v.is_object()) bad_argument(cmd, "options", v, "a map");
  return v;
}

int exit_code_arg(const std::string& cmd, const Json& args) {
  const Json& v = field(args, "code");
  if (v.is_null()) return 0;
  bool fits = v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
              v.get<std::int64_t>() <= std::numeric_limits<int>::max() &&
              !(v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<int>::max());
  if (!fits) bad_argument(cmd, "code", v, "i32");
  return static_cast<int>(v.get<std::int64_t>());
}

CommandResult unavailable(const std::string& service, const std::string& cmd) {
  return make_error("plugin:" + service + "|" + cmd + " is not available in this shell");
}

}  // namespace

bool shell_open_allowed(const std::string& target) { return check_shell_open_target(target).ok(); }

std::optional<std::uint32_t> channel_id(const Json& value) {
  static const std::string prefix = "__CHANNEL__:";
  if (!value.is_string()) return std::nullopt;
  const std::string& s = value.get_ref<const std::string&>();
  if (s.compare(0, prefix.size(), prefix) != 0 || s.size() == prefix.size() || s.size() > prefix.size() + 9) {
    return std::nullopt;
  }
  std::uint32_t id = 0;
  for (size_t i = prefix.size(); i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    id = id * 10 + static_cast<std::uint32_t>(s[i] - '0');
  }
  return id;
}

void BuiltinServices::dialog(const std::string& cmd, const Json& args, Reply reply) {
  const std::string full = "plugin:dialog|" + cmd;
  const Json& o = options_of(full, args);
  Shell::PickOptions pick;
  pick.save = cmd == "save";
  pick.directory = flag_arg(full, o, "directory");
  pick.multiple = flag_arg(full, o, "multiple");
  pick.title = opt_text(full, o, "title");
  pick.default_path = opt_text(full, o, "defaultPath");
  bool multiple = pick.multiple && !pick.save;
  host_.pick(pick, [reply, multiple](std::vector<std::string> paths) {
    if (paths.empty()) return reply(Json(nullptr));
    if (multiple) return reply(Json(paths));
    reply(Json(paths.front()));
  });
}

void BuiltinServices::handle(const std::string& label, const std::string& full, const Json& args, Reply reply) {
  Reply answer = reply;
  run_or_report(full, [&] {
    if (!args.is_object()) {
      throw BadArgument("invalid args for command `" + full + "`: invalid type: " + describe_unexpected(args) +
                        ", expected a map");
    }
    route(label, full, args, std::move(reply));
  }, answer);
}

void BuiltinServices::route(const std::string& label, const std::string& full, const Json& args, Reply reply) {
  std::string rest = full.substr(std::string("plugin:").size());
  size_t bar = rest.find('|');
  std::string service = rest.substr(0, bar);
  std::string cmd = bar == std::string::npos ? std::string() : rest.substr(bar + 1);

  if (service == "window" || service == "webview") {
    (void)opt_text(full, args, "label");  // a label of the wrong kind never falls back to the caller's window
    return host_.window_command(label, cmd, args, reply);
  }
  if (service == "event") return host_.event_command(label, cmd, args, reply);
  if (service == "isolated_page") return host_.isolated_page_command(label, cmd, args, reply);
  if (service == "dialog" && (cmd == "open" || cmd == "save")) return dialog(cmd, args, std::move(reply));

  if (service == "app") {
    if (cmd == "version") return reply(Json(app_.version));
    if (cmd == "name") return reply(Json(app_.name));
    if (cmd == "identifier") return reply(Json(app_.identifier));
    if (cmd == "webshell_version") return reply(Json(app_.version));  // the shell is built with the program
    if (cmd == "bundle_type") return reply(Json(nullptr));
    if (cmd == "register_listener" || cmd == "remove_listener") return reply(Json(nullptr));
    return reply(unavailable(service, cmd));
  }
  if (service == "process") {
    if (cmd == "exit") {
      int code = exit_code_arg(full, args);
      reply(Json(nullptr));
      return host_.exit(code);
    }
    if (cmd == "restart") {
      reply(Json(nullptr));
      return host_.restart();
    }
    return reply(unavailable(service, cmd));
  }
  if (service == "shell") {
    if (cmd == "open") {
      std::string target = text_arg(full, args, "path");
      if (!shell_open_allowed(target)) {
        return reply(make_error("shell open refused: only web, mail and telephone links may be opened"));
      }
      if (auto opened = host_.open_url(target); !opened) return reply(std::move(opened).take_error());
      return reply(Json(nullptr));
    }
    if (cmd == "execute" || cmd == "spawn") {
      return reply(make_error("program not allowed on the configured shell scope: " + text_arg(full, args, "program")));
    }
    if (cmd == "stdin_write") return reply(make_error("no child process is running"));
    return reply(unavailable(service, cmd));
  }
  if (service == "resources" && cmd == "close") {
    if (args.contains("rid") && args["rid"].is_number_unsigned() && store_->close(args["rid"].get<std::uint32_t>())) {
      return reply(Json(nullptr));
    }
    return reply(make_error("the resource id is not open"));
  }
  if (service == "store") {
    auto store = store_;
    host_.run_blocking([store, cmd, full, args, reply] {
      reply(answer_or_failure(full, [&] { return store->command(cmd, args); }));
    });
    return;
  }
  if (service == "notification") {
    if (cmd == "is_permission_granted") return reply(Json(true));
    if (cmd == "request_permission" || cmd == "permission_state" || cmd == "check_permissions") {
      return reply(Json("granted"));
    }
    if (cmd == "get_active" || cmd == "get_pending") return reply(Json::array());
    if (cmd == "notify" || cmd == "show") {
      const Json& o = options_of(full, args);
      std::string title = text_arg(full, o, "title");
      std::string body = text_arg(full, o, "body");
      ServiceHost& host = host_;
      host_.run_blocking([&host, full, title, body, reply] {
        reply(answer_or_failure(full, [&]() -> CommandResult {
          if (auto shown = host.notify(title, body); !shown) return std::move(shown).take_error();
          return Json(nullptr);
        }));
      });
      return;
    }
    return reply(unavailable(service, cmd));
  }
  if (service == "updater") {
    auto updater = updater_;
    if (cmd == "check") {
      host_.run_blocking([updater, full, args, reply] {
        reply(answer_or_failure(full, [&] { return updater->check(args); }));
      });
      return;
    }
    if (cmd == "download_and_install" || cmd == "download" || cmd == "install") {
      std::optional<std::uint32_t> channel = args.contains("onEvent") ? channel_id(args["onEvent"]) : std::nullopt;
      ServiceHost& host = host_;
      host_.run_blocking([&host, updater, cmd, full, args, channel, label, reply] {
        auto progress = [&](const Json& message) {
          if (channel) host.send_to_callback(label, *channel, message);
        };
        reply(answer_or_failure(full, [&]() -> CommandResult {
          if (cmd == "install") return updater->install(args);
          if (cmd == "download") return updater->download(args, progress);
          return updater->download_and_install(args, progress);
        }));
      });
      return;
    }
    return reply(unavailable(service, cmd));
  }
  reply(unavailable(service, cmd));
}

}  // namespace druvo::webshell
