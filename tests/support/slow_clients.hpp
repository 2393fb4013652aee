#pragma once
// Slow clients of a loopback HTTP server: connections that each send one
// byte of a request that never ends, every so often, on a thread of their
// own. One the server closes (or answers) is opened again at its next turn,
// so all of them stay open as far as the server lets them. For the
// executor's tests and benchmark.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "platform/owned_handle.hpp"

namespace druvo::testing {

class SlowClients {
 public:
  // Groups of `count` connections, each sending a byte every `period`.
  SlowClients(std::uint16_t port, std::vector<std::pair<std::size_t, std::chrono::milliseconds>> groups);
  ~SlowClients();
  SlowClients(const SlowClients&) = delete;
  SlowClients& operator=(const SlowClients&) = delete;

  std::size_t size() const { return slow_.size(); }
  // How many connections the server has closed and were opened again.
  std::size_t reopened() const { return reopened_; }

 private:
  struct Slow {
    platform::OwnedHandle socket;
    std::size_t sent = 0;
    std::chrono::milliseconds period;
    std::chrono::steady_clock::time_point next;
  };
  void run();

  std::uint16_t port_;
  std::vector<Slow> slow_;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> reopened_{0};
  std::thread thread_;
};

// Lets this process open as many files as its hard limit allows; false
// when the system refuses.
bool allow_many_open_files();

// Whether the peer has closed `socket`, or sent on it: it reads as ready.
bool peer_done(platform::NativeHandle socket);

// A blocking connection to 127.0.0.1:`port`; none when it fails.
platform::OwnedHandle connect_loopback(std::uint16_t port);

}  // namespace druvo::testing
