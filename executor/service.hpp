#pragma once
// The executor's HTTP interface: GET /health and POST /refresh-cli-auth,
// readable cross-origin by the desktop's private origin and by pages served
// from this computer's loopback names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace druvo::executor_app {

// What the executor runs as, from its start environment.
struct ServiceConfig {
  std::string client_id;
  std::string version;
  std::uint16_t port = 0;  // the port it listens on
};

// No endpoint reads a body; a request announcing more than this is refused
// before any of it is read.
inline constexpr std::size_t kMaxBodyBytes = 4 * 1024;

// Whether a page of `origin` may read the replies: "druvo://localhost", or
// http/https on localhost, a name under .localhost, 127.0.0.1 or [::1],
// with or without a port (1 to 65535).
bool origin_allowed(std::string_view origin);

// Whether a request's Host names this executor: localhost, 127.0.0.1 or
// [::1] (any letter case), alone or with `port`. Any other name, such as
// one a rebinding web page resolves to 127.0.0.1, is refused.
bool host_allowed(std::string_view host, std::uint16_t port);

void install_routes(httplib::Server& server, const ServiceConfig& config);

// The log line of an answered request: its method and path as log_safe
// shows them, and the reply's status.
std::string request_log_line(const httplib::Request& req, const httplib::Response& res);

}  // namespace druvo::executor_app
