// druvo-executor: the local executor companion of the desktop client.
// It answers GET /health and POST /refresh-cli-auth on the loopback port
// (3212, or DRUVO_EXECUTOR_PORT) of 127.0.0.1 and ::1, logs to standard
// output and standard error, and ends cleanly on SIGTERM or SIGINT.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "connection_loop.hpp"
#include "executor/probes.hpp"
#include "log_file.hpp"
#include "platform/environment.hpp"
#include "platform/self_process.hpp"
#include "platform/stop_request.hpp"
#include "request_processor.hpp"
#include "service.hpp"

namespace {

using druvo::executor_app::log_err;
using druvo::executor_app::log_out;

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

  // IPv6 is optional, IPv4 is not.
  std::vector<druvo::platform::OwnedHandle> listeners;
  std::string where;
  for (auto [address, shown] : {std::pair{"127.0.0.1", "127.0.0.1"}, std::pair{"::1", "[::1]"}}) {
    auto listener = druvo::executor_app::listen_on(address, *port);
    if (!listener) {
      if (listeners.empty()) {
        log_err("cannot listen on " + std::string(shown) + ":" + std::to_string(*port));
        return 1;
      }
      log_err("not listening on " + std::string(shown) + ":" + std::to_string(*port) + " (address not available)");
      continue;
    }
    listeners.push_back(std::move(*listener));
    where += (where.empty() ? "" : " and ") + std::string(shown) + ":" + std::to_string(*port);
  }

  // Every connection waits on one thread without holding it: a slow or
  // silent client costs a socket until its request's deadline, and past the
  // cap on connections the oldest waiting one makes room for a new one.
  druvo::executor_app::RequestProcessor processor(config);
  druvo::executor_app::ConnectionLoop loop(std::move(listeners), druvo::executor_app::ConnectionLimits{},
                                           [&processor](std::string_view received, druvo::executor_app::InputEnd end) {
                                             return processor.answer(received, end);
                                           });
  std::thread serving([&loop] { loop.run(); });

  log_out("version " + config.version + " listening on " + where);
  log_out("client id \"" + config.client_id + "\", device \"" + env_get("EXECUTOR_DEVICE_NAME").value_or("") +
          "\", mode \"" + env_get("EXECUTION_MODE").value_or("") + "\", back end \"" +
          env_get("CONVEX_URL").value_or("") + "\", executor secret " +
          (env_get("EXECUTOR_SECRET").value_or("").empty() ? "not set" : "set"));

  log_out("stopping on " + druvo::platform::wait_for_stop_request());
  loop.stop();
  serving.join();
  log_out("stopped");
  return 0;
}
