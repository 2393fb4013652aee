// druvo-executor: the local executor companion of the desktop client.
// It answers GET /health and POST /refresh-cli-auth on the loopback port
// (3212, or DRUVO_EXECUTOR_PORT) of 127.0.0.1 and ::1, logs to standard
// output and standard error, and ends cleanly on SIGTERM or SIGINT.
#include <httplib.h>

#include <charconv>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "executor/probes.hpp"
#include "platform/environment.hpp"
#include "platform/listen_socket.hpp"
#include "log_file.hpp"
#include "platform/self_process.hpp"
#include "platform/stop_request.hpp"
#include "service.hpp"

namespace {

using druvo::executor_app::log_err;
using druvo::executor_app::log_out;

// Per read and per write of a connection: a client that stalls longer is
// dropped, so slow or silent sockets cannot hold the workers.
constexpr int kSocketTimeoutMs = 500;
// One request per connection: a worker is free again as soon as its reply
// is written, and a refused request's unread body is never parsed as the
// next request.
constexpr size_t kRequestsPerConnection = 1;
constexpr size_t kWorkers = 32;
// The kernel caps it at net.core.somaxconn.
constexpr int kListenBacklog = 4096;

// httplib listens with a queue of 5; a burst of connections would wait for
// SYN retries. Listening again on the bound socket widens the queue.
class Server : public httplib::Server {
 public:
  void widen_listen_queue() { druvo::platform::widen_listen_queue(svr_sock_, kListenBacklog); }
};

// The Linux stand-in of a job object: when the client that started the
// executor (DRUVO_PARENT_PID) is gone, the executor is reparented and
// stops itself the way SIGTERM would stop it. A parent-death signal would
// follow the client's thread that spawned it, not the client.
void watch_parent(std::uint32_t parent) {
  std::thread([parent] {
    while (druvo::platform::parent_process_id() == parent) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    log_out("the client that started the executor is gone");
    druvo::platform::request_stop();
  }).detach();
}

std::optional<std::uint32_t> parent_from_env() {
  auto text = druvo::platform::env_get("DRUVO_PARENT_PID");
  if (!text || text->empty()) return std::nullopt;
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size() || value <= 1) return std::nullopt;
  return value;
}

}  // namespace

int main() {
  using druvo::platform::env_get;
  // Stop requests are taken by the wait below; every thread started from
  // here on inherits the hold.
  druvo::platform::hold_stop_requests();
  druvo::platform::ignore_broken_pipes();

  auto port = druvo::executor::executor_port_from_env();
  if (!port) {
    log_err("DRUVO_EXECUTOR_PORT is not a port number");
    return 2;
  }

  druvo::executor_app::ServiceConfig config;
  config.client_id = env_get("EXECUTOR_CLIENT_ID").value_or("");
  config.version = DRUVO_VERSION;
  config.port = *port;
  if (auto parent = parent_from_env()) watch_parent(*parent);

  // One server per loopback address; IPv6 is optional, IPv4 is not.
  struct Listener {
    std::string address;
    std::string shown;
    std::unique_ptr<Server> server = std::make_unique<Server>();
    std::thread thread;
  };
  std::vector<Listener> listeners;
  for (auto [address, shown] : {std::pair{"127.0.0.1", "127.0.0.1"}, std::pair{"::1", "[::1]"}}) {
    Listener l{address, shown};
    druvo::executor_app::install_routes(*l.server, config);
    l.server->set_read_timeout(std::chrono::milliseconds(kSocketTimeoutMs));
    l.server->set_write_timeout(std::chrono::milliseconds(kSocketTimeoutMs));
    l.server->set_keep_alive_max_count(kRequestsPerConnection);
    l.server->set_payload_max_length(druvo::executor_app::kMaxBodyBytes);
    l.server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // Address reuse for a quick restart, but no shared port: a second
    // executor on the same port must fail rather than split the requests.
    l.server->set_socket_options([](socket_t sock) { druvo::platform::allow_address_reuse(sock); });
    if (!l.server->bind_to_port(address, *port)) {
      if (listeners.empty()) {
        log_err("cannot listen on " + std::string(shown) + ":" + std::to_string(*port));
        return 1;
      }
      log_err("not listening on " + std::string(shown) + ":" + std::to_string(*port) + " (address not available)");
      continue;
    }
    l.server->widen_listen_queue();
    listeners.push_back(std::move(l));
  }
  for (auto& l : listeners) {
    l.thread = std::thread([server = l.server.get()] { server->listen_after_bind(); });
  }
  // A stop request only reaches a server that is already serving.
  for (auto& l : listeners) {
    for (int i = 0; i < 500 && !l.server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  std::string where;
  for (const auto& l : listeners) where += (where.empty() ? "" : " and ") + l.shown + ":" + std::to_string(*port);
  log_out("version " + config.version + " listening on " + where);
  log_out("client id \"" + config.client_id + "\", device \"" + env_get("EXECUTOR_DEVICE_NAME").value_or("") +
          "\", mode \"" + env_get("EXECUTION_MODE").value_or("") + "\", back end \"" + env_get("CONVEX_URL").value_or("") +
          "\", executor secret " + (env_get("EXECUTOR_SECRET").value_or("").empty() ? "not set" : "set"));

  log_out("stopping on " + druvo::platform::wait_for_stop_request());
  for (auto& l : listeners) l.server->stop();
  for (auto& l : listeners) {
    if (l.thread.joinable()) l.thread.join();
  }
  log_out("stopped");
  return 0;
}
