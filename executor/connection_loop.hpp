#pragma once
// The executor's connections, served by a few threads that each wait on
// all of their sockets at once (epoll): no connection holds a thread while
// its client is slow or silent. Each connection carries one request. Its
// bytes are gathered until the request is whole (the HTTP layer answers
// it), the peer closes, or the request's deadline passes; then its reply is
// written and the connection closed. At a thread's share of the cap on
// open connections, a new connection it takes drops its oldest one still
// waiting for its request, so a new health check always gets in.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/owned_handle.hpp"
#include "request_processor.hpp"

namespace druvo::executor_app {

struct ConnectionLimits {
  // From the connection's accept to its request's last byte, head and body.
  std::chrono::milliseconds request_deadline{2000};
  // For the whole reply, from when it is ready.
  std::chrono::milliseconds write_deadline{500};
  std::size_t max_connections = 512;
  // The most bytes gathered for one request (head and body); at that many
  // the request is answered as if the peer had closed after them.
  std::size_t max_request_bytes = 32 * 1024;
  // Threads serving the connections, each its share of them under its
  // share of the cap.
  std::size_t threads = 4;
};

// A listening TCP socket on `address` (an IPv4 or IPv6 literal) and `port`,
// with address reuse for a quick restart but no shared port; none when it
// cannot be bound.
std::optional<platform::OwnedHandle> listen_on(const std::string& address, std::uint16_t port);

class ConnectionLoop {
 public:
  // Answers the bytes of one connection (RequestProcessor::answer), on
  // several threads at once.
  using Answer = std::function<Outcome(std::string_view received, InputEnd end)>;

  ConnectionLoop(std::vector<platform::OwnedHandle> listeners, ConnectionLimits limits, Answer answer);
  ~ConnectionLoop();
  ConnectionLoop(const ConnectionLoop&) = delete;
  ConnectionLoop& operator=(const ConnectionLoop&) = delete;

  // Serves until stop(); open connections are closed on return.
  void run();
  // From any thread.
  void stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace druvo::executor_app
