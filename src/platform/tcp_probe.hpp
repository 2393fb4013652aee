#pragma once
// Whether something accepts TCP connections at an address. Any thread.
#include <chrono>
#include <cstdint>
#include <string>

namespace druvo::platform {

// Opens a TCP connection to the IPv4 address `ipv4` (dotted text) and
// `port` within `timeout` for the whole attempt, and closes it at once
// without sending or reading anything. False on any failure (refused,
// timed out, unreachable, an address that does not read).
bool tcp_connects(const std::string& ipv4, std::uint16_t port, std::chrono::milliseconds timeout);

}  // namespace druvo::platform
