// stop_convex, convex_status.
#include "commands/local/convex.hpp"

#include "commands/local/handlers.hpp"
#include "platform/tcp_probe.hpp"

namespace druvo::commands {
namespace convex {

bool is_port_open(std::uint16_t port) { return platform::tcp_connects("127.0.0.1", port, kProbeTimeout); }

std::string status_of_port(std::uint16_t port) { return is_port_open(port) ? "running" : "stopped"; }

Result<std::string> stop(ConvexProcess& held) {
  auto lock = held.lock();
  if (lock.poisoned()) return make_error(ErrorCode::platform, kPoisonedLockText);
  if (!lock->has_value()) return make_error(ErrorCode::not_found, "No convex process is managed by this app");
  if (auto r = (*lock)->terminate(); !r)
    return with_context("Failed to kill convex process: ", std::move(r).take_error());
  (void)(*lock)->terminate_and_wait(kStopGrace);
  lock->reset();
  return std::string("Convex process stopped");
}

}  // namespace convex

CommandResult stop_convex(const CommandArgs&, AppState& state) {
  auto r = convex::stop(state.convex);
  if (!r) return std::move(r).take_error();
  return Json(*r);
}

CommandResult convex_status(const CommandArgs&, AppState&) {
  return Json(convex::status_of_port(convex::kLocalBackendPort));
}

}  // namespace druvo::commands
