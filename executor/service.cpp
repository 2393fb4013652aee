/*
 * Sets up how a small loopback HTTP service answers. install_routes registers everything on the
 * server: a pre-routing handler first turns away requests with a foreign Host or an announced body
 * that is too large, then the matching route builds a JSON reply, and the post-routing handler
 * adds the cross-origin headers when origin_allowed accepts the page. host_allowed and
 * origin_allowed are pure text checks that answer different questions: which server the client
 * meant, and which page may read the reply. The handlers hold copies of the settings they need, so
 * they share no changing state.
 */
#include "service.hpp"

#include <httplib.h>

#include <cstdio>

#include "app_identity.hpp"
#include "backends.hpp"
#include "cli_auth.hpp"
#include "core/json.hpp"
#include "log_file.hpp"
#include "platform/environment.hpp"
#include "platform/folders.hpp"

namespace druvo::executor_app {
namespace {

// A port number as text: 1 to 65535, no sign, no leading zero.
bool is_port(std::string_view s) {
  // The five-character limit also keeps the sum below from overflowing: at most 99999 is reached,
  // and "65536" gets through the loop to fail the last comparison. Refusing a leading zero refuses
  // "0" as well.
  if (s.empty() || s.size() > 5 || s.front() == '0') return false;
  unsigned value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value <= 65535;
}

// One dot-free part of a host name: 1 to 63 characters, with hyphens only inside. Capitals fail,
// so the caller must pass lower case.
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
  // The size test comes first because the subtraction would wrap around for a shorter host; it
  // also refuses ".localhost" with nothing before it.
  if (host.size() <= kSuffix.size() || host.substr(host.size() - kSuffix.size()) != kSuffix) return false;
  std::string_view labels = host.substr(0, host.size() - kSuffix.size());
  size_t start = 0;
  while (true) {
    size_t dot = labels.find('.', start);
    // Every part between dots must be a label. For "a..localhost" the labels are "a.", which split
    // into "a" and an empty part, so the name is refused.
    if (!is_label(labels.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
      return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

void set_json(httplib::Response& res, const Json& body) {
  // With the replace handler, bytes that are not UTF-8 become replacement characters; the default
  // handler would throw from dump.
  res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

void refuse(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  // A refused request may still have an unread body on the connection, whose bytes would stand
  // where the next request should begin.
  res.set_header("Connection", "close");
  res.set_content(text + "\n", "text/plain");
}

}  // namespace

bool host_allowed(std::string_view host, std::uint16_t port) {
  std::string h = ascii_lower(host);
  // Has to come before the split at the first colon, which would leave an empty name and the port
  // ":1".
  if (h == "::1") return true;  // the address alone, as a raw client may write it
  std::string_view name = h;
  std::string_view given_port;
  if (!name.empty() && name.front() == '[') {
    size_t close = name.find(']');
    if (close == std::string_view::npos) return false;
    std::string_view after = name.substr(close + 1);
    // The brackets stay part of the name: "[::1]:8080" gives the name "[::1]" and the port "8080".
    name = name.substr(0, close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return false;
      given_port = after.substr(1);
      if (given_port.empty()) return false;
    }
  } else if (size_t colon = name.find(':'); colon != std::string_view::npos) {
    given_port = name.substr(colon + 1);
    name = name.substr(0, colon);
    if (given_port.empty()) return false;
  }
  // Compared as text, so "08080" does not match port 8080. An empty given_port means here that no
  // colon was given, since a colon with nothing after it has already returned false.
  if (!given_port.empty() && given_port != std::to_string(port)) return false;
  return name == "localhost" || name == "127.0.0.1" || name == "[::1]";
}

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
      if (!is_port(port)) return false;
    }
  } else if (size_t colon = rest.find(':'); colon != std::string_view::npos) {
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
    if (!is_port(port)) return false;
  }
  return host == "127.0.0.1" || host == "[::1]" || is_localhost_name(host);
}

void install_routes(httplib::Server& server, const ServiceConfig& config) {
  // Captures config by value because the handler runs long after install_routes has returned. PATH
  // is read for each request.
  server.Get("/health", [config](const httplib::Request&, httplib::Response& res) {
    Json body = Json::object();
    body["status"] = "ok";
    body["clientId"] = config.client_id;
    body["version"] = config.version;
    body["backends"] = available_backends(platform::env_get("PATH").value_or(""));
    set_json(res, body);
  });

  // Checked before any body is read and before any route runs.
  server.set_pre_routing_handler([port = config.port](const httplib::Request& req, httplib::Response& res) {
    // A missing Host header reads as empty text, which host_allowed refuses.
    if (!host_allowed(req.get_header_value("Host"), port)) {
      refuse(res, 421, "this server answers only on localhost");
      return httplib::Server::HandlerResponse::Handled;
    }
    // A body sent with Transfer-Encoding announces no length to compare, so it is refused whatever
    // its size. A Content-Length of 4096 passes and 4097 does not.
    if (req.has_header("Transfer-Encoding") || req.get_header_value<std::uint64_t>("Content-Length") > kMaxBodyBytes) {
      refuse(res, 413, "request body too large");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  server.Post("/refresh-cli-auth", [](const httplib::Request&, httplib::Response& res) {
    CliAuthFolders folders;
    // A variable set to empty text counts as unset and leaves the folder at its default.
    if (auto dir = platform::env_get("CLAUDE_CONFIG_DIR"); dir && !dir->empty()) folders.claude_config_dir = *dir;
    if (auto dir = platform::env_get("CODEX_HOME"); dir && !dir->empty()) folders.codex_home = *dir;
    auto home = platform::home_folder();
    // Without a home folder nothing is read, and the reply carries the flags of a default
    // CliAuthStatus.
    CliAuthStatus status = home ? read_cli_auth(*home, folders) : CliAuthStatus{};
    Json flags = Json::object();
    flags["claude"] = status.claude;
    flags["codex"] = status.codex;
    flags["gemini"] = status.gemini;
    Json body = Json::object();
    body["cliAuthStatus"] = flags;
    set_json(res, body);
    log_out("coding tool sign-in re-read: claude " + std::string(status.claude ? "yes" : "no") + ", codex " +
            (status.codex ? "yes" : "no") + ", gemini " + (status.gemini ? "yes" : "no"));
  });

  // A page that asks first (a preflight) is answered here; the headers are
  // added below like on every other reply.
  server.Options(R"(/.*)", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });

  server.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    std::string origin = req.get_header_value("Origin");
    // The reply still goes out, but without these headers a browser keeps it from a page of
    // another origin.
    if (origin.empty() || !origin_allowed(origin)) return;
    // The header can name just one origin, so the caller's own is echoed; Vary stops a cache from
    // giving that reply to a page of another origin.
    res.set_header("Access-Control-Allow-Origin", origin);
    res.set_header("Vary", "Origin");
    if (req.method == "OPTIONS") {
      res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
      res.set_header("Access-Control-Allow-Headers", "Content-Type");
      res.set_header("Access-Control-Max-Age", "600");
    }
  });
}

std::string request_log_line(const httplib::Request& req, const httplib::Response& res) {
  return log_safe(req.method, 16) + " " + log_safe(req.path) + " " + std::to_string(res.status);
}

}  // namespace druvo::executor_app
