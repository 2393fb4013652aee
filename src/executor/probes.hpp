#pragma once
// The shell's three probes of the executor on its loopback port: the
// health check, the port check and the sign-in refresh. Each opens a fresh
// connection and is bounded by its time-outs. Any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace druvo::executor {

inline constexpr std::uint16_t kDefaultExecutorPort = 3212;

// The executor's port: DRUVO_EXECUTOR_PORT when set (tests move the shell
// and its executor off the real port with it), else 3212. None when the
// variable is set but is no port number.
std::optional<std::uint16_t> executor_port_from_env();

struct Endpoint {
  std::string host = "127.0.0.1";
  std::uint16_t port = 3212;
};

// The exact requests, CR LF line ends, an empty line at the end.
std::string health_request(const Endpoint& endpoint);
std::string refresh_request(const Endpoint& endpoint);

// The healthy rule over the whole reply (status line and headers
// included, invalid UTF-8 replaced): it contains "200"; else its lower-case
// form contains "ok"; else it contains "status" in double quotes.
bool reply_is_healthy(std::string_view reply);

// GET /health: connect within 400 ms, write within 400 ms, read until the
// peer closes (800 ms per read); healthy by `reply_is_healthy`.
bool executor_healthy(const Endpoint& endpoint = {});
// Whether a connection opens within 200 ms.
bool executor_port_open(const Endpoint& endpoint = {});
// POST /refresh-cli-auth: connect within 400 ms, write within 500 ms, close
// without reading. Failures are ignored.
void refresh_cli_auth(const Endpoint& endpoint = {});

}  // namespace druvo::executor
