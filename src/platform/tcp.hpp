#pragma once
// A plain TCP client connection with time-outs, for short loopback probes.
// Any thread; one connection is used by one thread at a time.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/result.hpp"
#include "platform/owned_handle.hpp"

namespace druvo::platform {

class TcpStream {
 public:
  // Move-only; destroying it closes the connection.
  TcpStream() = default;

  // Opens a connection to `host` (a numeric IPv4 or IPv6 address) and
  // `port`, giving up after `timeout`.
  static Result<TcpStream> connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout);

  // Time-out of each single read / write; a failure to set one is ignored.
  void set_read_timeout(std::chrono::milliseconds timeout);
  void set_write_timeout(std::chrono::milliseconds timeout);

  // Writes all of `bytes` or fails.
  Result<void> write_all(std::string_view bytes);
  // Reads until the peer closes, a read fails or times out, or `limit`
  // bytes have arrived; answers what was read.
  std::string read_to_end(std::size_t limit);

  void close() { socket_.reset(); }
  bool is_open() const { return socket_.valid(); }

 private:
  explicit TcpStream(OwnedHandle socket) : socket_(std::move(socket)) {}
  OwnedHandle socket_;
};

}  // namespace druvo::platform
