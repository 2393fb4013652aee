#pragma once
// A local back end on this computer: the port probe, and stopping one that
// the shell holds (nothing in this program starts one).
#include <chrono>
#include <cstdint>
#include <string>

#include "app_state.hpp"
#include "core/result.hpp"

namespace druvo::commands::convex {

inline constexpr std::uint16_t kLocalBackendPort = 3210;
inline constexpr std::chrono::milliseconds kProbeTimeout{500};
// How long a held back end has to end after SIGTERM before it is killed.
inline constexpr std::chrono::milliseconds kStopGrace{3000};

// Whether something accepts connections on 127.0.0.1 at `port` (IPv4 only).
bool is_port_open(std::uint16_t port);
// "running" or "stopped".
std::string status_of_port(std::uint16_t port);

// "Convex process stopped", or the refusal texts.
Result<std::string> stop(ConvexProcess& held);

}  // namespace druvo::commands::convex
