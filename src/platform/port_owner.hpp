#pragma once
// Who listens on a local TCP port, and ending such a process. Any thread.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/process.hpp"

namespace druvo::platform {

// One listening socket of the port (IPv4 or IPv6, any local address).
struct PortListener {
  unsigned long inode = 0;
  UserId socket_uid = 0;              // the user that opened the socket
  std::optional<ProcessId> pid;       // a process holding it, when it can be seen
  std::optional<UserId> process_uid;  // that process's user, when it could be read
};

// A listening socket as one line of the kernel's TCP socket table shows it.
struct ListeningSocket {
  unsigned long inode = 0;
  UserId uid = 0;
};

// The sockets of `table` (the text of /proc/net/tcp or /proc/net/tcp6) that
// listen on `port`. Lines that cannot be read are skipped.
std::vector<ListeningSocket> parse_listening_sockets(std::string_view table, std::uint16_t port);

// Every socket listening on `port`, with the processes that hold it: one
// entry per socket and holding process, one without a process for a socket
// whose holder cannot be seen (another user's process, another namespace).
std::vector<PortListener> port_listeners(std::uint16_t port);

UserId current_user_id();

// Ends process `pid`: SIGTERM, then SIGKILL when it is still there after
// `grace`. Answers whether it is gone (a zombie counts as gone).
bool end_process(ProcessId pid, std::chrono::milliseconds grace);

}  // namespace druvo::platform
