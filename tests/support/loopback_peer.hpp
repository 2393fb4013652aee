#pragma once
// Peers on ephemeral loopback ports for the executor probes and the
// supervisor: an in-process peer that answers a fixed reply (or nothing),
// a listener in a child process, and a small HTTP exchange.
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace druvo::testing {

// Listens on 127.0.0.1 on a port of its own. Each connection's request is
// read (up to its empty line or the peer's close) and recorded; then the
// reply is written and the connection closed, or, for a silent peer, the
// connection is held open until the peer goes away.
class LoopbackPeer {
 public:
  static std::unique_ptr<LoopbackPeer> replying(std::string reply);
  static std::unique_ptr<LoopbackPeer> silent();
  ~LoopbackPeer();
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  std::uint16_t port() const { return port_; }
  // Connections accepted so far, counted as each is accepted (before its
  // request is read).
  int connections() const { return connections_.load(); }
  std::vector<std::string> requests() const;
  // Waits up to `timeout_ms` until `n` requests have come in.
  bool wait_for_requests(size_t n, int timeout_ms = 2000) const;

 private:
  LoopbackPeer(std::optional<std::string> reply);
  void serve();

  std::optional<std::string> reply_;
  int listen_fd_ = -1;
  int stop_fds_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  std::atomic<int> connections_{0};
  std::vector<int> held_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

// A port on 127.0.0.1 that was free a moment ago, claimed for this test
// process (support/port_claims.hpp).
std::uint16_t free_loopback_port();

// A socket listening on 127.0.0.1 on a claimed port of its own, which is
// set in `bound`; -1 when none can be had.
int listen_on_claimed_port(std::uint16_t* bound);

// A child process listening on 127.0.0.1:`port` (0: a port of its own) that
// accepts connections and never answers. With `as_uid` it gives up root for
// that user first. The destructor kills and reaps it if it is still there.
class ForkedListener {
 public:
  explicit ForkedListener(std::uint16_t port = 0, std::optional<uid_t> as_uid = std::nullopt);
  ~ForkedListener();
  ForkedListener(const ForkedListener&) = delete;
  ForkedListener& operator=(const ForkedListener&) = delete;

  bool ok() const { return port_ != 0; }
  pid_t pid() const { return pid_; }
  std::uint16_t port() const { return port_; }
  // Reaps the child if it has ended: its wait status, else none.
  std::optional<int> reap(int timeout_ms = 0);

 private:
  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
  bool reaped_ = false;
};

struct HttpReply {
  int status = 0;
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string body;
  std::string raw;
};

// Sends `request` as it is to host:port, reads until the peer closes and
// splits the reply. status 0 when nothing came back.
HttpReply http_exchange(const std::string& host, std::uint16_t port, const std::string& request);

}  // namespace druvo::testing
