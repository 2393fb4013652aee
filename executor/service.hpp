#pragma once
// The executor's HTTP interface: GET /health and POST /refresh-cli-auth,
// readable cross-origin by the desktop's private origin and by pages served
// from this computer's loopback names.
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace druvo::executor_app {

// What the executor runs as, from its start environment.
struct ServiceConfig {
  std::string client_id;
  std::string version;
};

// Whether a page of `origin` may read the replies: "druvo://localhost", or
// http/https on localhost, a name under .localhost, 127.0.0.1 or [::1],
// with or without a port.
bool origin_allowed(std::string_view origin);

void install_routes(httplib::Server& server, const ServiceConfig& config);

}  // namespace druvo::executor_app
