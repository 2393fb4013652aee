#pragma once
// A plain TCP client connection with time-outs, for short loopback probes.
// Any thread; one connection is used by one thread at a time.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace druvo::platform {

class TcpStream {
 public:
  TcpStream() = default;
  TcpStream(TcpStream&& other) noexcept;
  TcpStream& operator=(TcpStream&& other) noexcept;
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;
  ~TcpStream();  // closes the connection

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

  void close();
  bool is_open() const { return fd_ >= 0; }

 private:
  explicit TcpStream(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace druvo::platform
