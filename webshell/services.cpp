#include "webshell/services.hpp"

#include <regex>

namespace druvo::webshell {
namespace {

std::string text_arg(const Json& args, const char* key) {
  auto it = args.find(key);
  return it != args.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const Json& options_of(const Json& args) {
  static const Json empty = Json::object();
  auto it = args.find("options");
  return it != args.end() && it->is_object() ? *it : empty;
}

CommandResult unavailable(const std::string& service, const std::string& cmd) {
  return make_error("plugin:" + service + "|" + cmd + " is not available in this shell");
}

}  // namespace

bool shell_open_allowed(const std::string& target) {
  static const std::regex pattern(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
  return std::regex_search(target, pattern);
}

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
  const Json& o = options_of(args);
  Shell::PickOptions pick;
  pick.save = cmd == "save";
  pick.directory = o.value("directory", false);
  pick.multiple = o.value("multiple", false);
  if (o.contains("title") && o["title"].is_string()) pick.title = o["title"].get<std::string>();
  if (o.contains("defaultPath") && o["defaultPath"].is_string()) pick.default_path = o["defaultPath"].get<std::string>();
  bool multiple = pick.multiple && !pick.save;
  host_.pick(pick, [reply, multiple](std::vector<std::string> paths) {
    if (paths.empty()) return reply(Json(nullptr));
    if (multiple) return reply(Json(paths));
    reply(Json(paths.front()));
  });
}

void BuiltinServices::handle(const std::string& label, const std::string& full, const Json& args, Reply reply) {
  std::string rest = full.substr(std::string("plugin:").size());
  size_t bar = rest.find('|');
  std::string service = rest.substr(0, bar);
  std::string cmd = bar == std::string::npos ? std::string() : rest.substr(bar + 1);

  if (service == "window" || service == "webview") return host_.window_command(label, cmd, args, reply);
  if (service == "event") return host_.event_command(label, cmd, args, reply);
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
      int code = args.contains("code") && args["code"].is_number_integer() ? args["code"].get<int>() : 0;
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
      std::string target = text_arg(args, "path");
      if (!shell_open_allowed(target)) {
        return reply(make_error("shell open refused: only web, mail and telephone links may be opened"));
      }
      if (auto opened = host_.open_url(target); !opened) return reply(std::move(opened).take_error());
      return reply(Json(nullptr));
    }
    if (cmd == "execute" || cmd == "spawn") {
      return reply(make_error("program not allowed on the configured shell scope: " + text_arg(args, "program")));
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
    host_.run_blocking([store, cmd, args, reply] { reply(store->command(cmd, args)); });
    return;
  }
  if (service == "notification") {
    if (cmd == "is_permission_granted") return reply(Json(true));
    if (cmd == "request_permission" || cmd == "permission_state" || cmd == "check_permissions") {
      return reply(Json("granted"));
    }
    if (cmd == "get_active" || cmd == "get_pending") return reply(Json::array());
    if (cmd == "notify" || cmd == "show") {
      const Json& o = options_of(args);
      std::string title = text_arg(o, "title");
      std::string body = text_arg(o, "body");
      ServiceHost& host = host_;
      host_.run_blocking([&host, title, body, reply] {
        if (auto shown = host.notify(title, body); !shown) return reply(std::move(shown).take_error());
        reply(Json(nullptr));
      });
      return;
    }
    return reply(unavailable(service, cmd));
  }
  if (service == "updater") {
    auto updater = updater_;
    if (cmd == "check") {
      host_.run_blocking([updater, args, reply] { reply(updater->check(args)); });
      return;
    }
    if (cmd == "download_and_install" || cmd == "download" || cmd == "install") {
      std::optional<std::uint32_t> channel = args.contains("onEvent") ? channel_id(args["onEvent"]) : std::nullopt;
      ServiceHost& host = host_;
      host_.run_blocking([&host, updater, cmd, args, channel, label, reply] {
        auto progress = [&](const Json& message) {
          if (channel) host.send_to_callback(label, *channel, message);
        };
        if (cmd == "install") return reply(updater->install(args));
        if (cmd == "download") return reply(updater->download(args, progress));
        reply(updater->download_and_install(args, progress));
      });
      return;
    }
    return reply(unavailable(service, cmd));
  }
  reply(unavailable(service, cmd));
}

}  // namespace druvo::webshell
