#pragma once
// A loopback TCP relay between a client and its server that a test can cut:
// while cut, every open connection is closed and each new one is closed as
// soon as it is accepted, so the server is unreachable without being
// stopped. Restored, it relays again.
#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

namespace druvo::gui_testing {

class CuttableProxy {
 public:
  // Listens on 127.0.0.1:`port` and relays to 127.0.0.1:`target`.
  CuttableProxy(int port, int target);
  ~CuttableProxy();
  CuttableProxy(const CuttableProxy&) = delete;
  CuttableProxy& operator=(const CuttableProxy&) = delete;

  bool listening() const { return listen_fd_ >= 0; }
  void cut();
  void restore();
  // Connections accepted, and of them those closed by a cut.
  int accepted() const { return accepted_.load(); }
  int dropped() const { return dropped_.load(); }

 private:
  void relay();
  void wake();

  int target_;
  int listen_fd_ = -1;
  int wake_fds_[2] = {-1, -1};
  std::atomic<bool> cut_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<int> accepted_{0};
  std::atomic<int> dropped_{0};
  std::vector<std::pair<int, int>> pairs_;  // client, server; relay thread only
  std::thread thread_;
};

}  // namespace druvo::gui_testing
