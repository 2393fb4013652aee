#include "service.hpp"

#include <httplib.h>

#include <cstdio>

#include "backends.hpp"
#include "cli_auth.hpp"
#include "core/json.hpp"
#include "platform/environment.hpp"
#include "platform/folders.hpp"

namespace druvo::executor_app {
namespace {

constexpr std::string_view kPrivateOrigin = "druvo://localhost";

bool all_digits(std::string_view s) {
  if (s.empty() || s.size() > 5) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool is_label(std::string_view s) {
  if (s.empty() || s.size() > 63 || s.front() == '-' || s.back() == '-') return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    if (!ok) return false;
  }
  return true;
}

// localhost itself or a name under it ("app.localhost"), lower case as
// browsers send it.
bool is_localhost_name(std::string_view host) {
  if (host == "localhost") return true;
  constexpr std::string_view kSuffix = ".localhost";
  if (host.size() <= kSuffix.size() || host.substr(host.size() - kSuffix.size()) != kSuffix) return false;
  std::string_view labels = host.substr(0, host.size() - kSuffix.size());
  size_t start = 0;
  while (true) {
    size_t dot = labels.find('.', start);
    if (!is_label(labels.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start))) return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

void set_json(httplib::Response& res, const Json& body) {
  res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void log_line(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

bool origin_allowed(std::string_view origin) {
  if (origin == kPrivateOrigin) return true;
  std::string_view rest;
  if (origin.substr(0, 7) == "http://") {
    rest = origin.substr(7);
  } else if (origin.substr(0, 8) == "https://") {
    rest = origin.substr(8);
  } else {
    return false;
  }
  std::string_view host = rest;
  std::string_view port;
  if (!rest.empty() && rest.front() == '[') {
    size_t close = rest.find(']');
    if (close == std::string_view::npos) return false;
    host = rest.substr(0, close + 1);
    std::string_view after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return false;
      port = after.substr(1);
      if (!all_digits(port)) return false;
    }
  } else if (size_t colon = rest.find(':'); colon != std::string_view::npos) {
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
    if (!all_digits(port)) return false;
  }
  return host == "127.0.0.1" || host == "[::1]" || is_localhost_name(host);
}

void install_routes(httplib::Server& server, const ServiceConfig& config) {
  server.Get("/health", [config](const httplib::Request&, httplib::Response& res) {
    Json body = Json::object();
    body["status"] = "ok";
    body["clientId"] = config.client_id;
    body["version"] = config.version;
    body["backends"] = available_backends(platform::env_get("PATH").value_or(""));
    set_json(res, body);
  });

  server.Post("/refresh-cli-auth", [](const httplib::Request&, httplib::Response& res) {
    CliAuthFolders folders;
    if (auto dir = platform::env_get("CLAUDE_CONFIG_DIR"); dir && !dir->empty()) folders.claude_config_dir = *dir;
    if (auto dir = platform::env_get("CODEX_HOME"); dir && !dir->empty()) folders.codex_home = *dir;
    auto home = platform::home_folder();
    CliAuthStatus status = home ? read_cli_auth(*home, folders) : CliAuthStatus{};
    Json flags = Json::object();
    flags["claude"] = status.claude;
    flags["codex"] = status.codex;
    flags["gemini"] = status.gemini;
    Json body = Json::object();
    body["cliAuthStatus"] = flags;
    set_json(res, body);
    log_line("[druvo-executor] coding tool sign-in re-read: claude " + std::string(status.claude ? "yes" : "no") +
             ", codex " + (status.codex ? "yes" : "no") + ", gemini " + (status.gemini ? "yes" : "no"));
  });

  // A page that asks first (a preflight) is answered here; the headers are
  // added below like on every other reply.
  server.Options(R"(/.*)", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });

  server.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    std::string origin = req.get_header_value("Origin");
    if (origin.empty() || !origin_allowed(origin)) return;
    res.set_header("Access-Control-Allow-Origin", origin);
    res.set_header("Vary", "Origin");
    if (req.method == "OPTIONS") {
      res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
      res.set_header("Access-Control-Allow-Headers", "Content-Type");
      res.set_header("Access-Control-Max-Age", "600");
    }
  });

  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    log_line("[druvo-executor] " + req.method + " " + req.path + " " + std::to_string(res.status));
  });
}

}  // namespace druvo::executor_app
