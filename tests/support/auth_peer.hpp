#pragma once
// A loopback HTTP peer that asks every request for a password (401 with a
// Basic challenge), standing in for a private https host. It serves on an
// ephemeral port until the object goes away.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace druvo::testing {

class AuthRequiredPeer {
 public:
  AuthRequiredPeer();
  ~AuthRequiredPeer();
  AuthRequiredPeer(const AuthRequiredPeer&) = delete;
  AuthRequiredPeer& operator=(const AuthRequiredPeer&) = delete;

  // A repository URL on this peer.
  std::string url(const std::string& repo = "private/repo.git") const;
  int requests() const { return requests_; }

 private:
  void serve();

  int listen_fd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace druvo::testing
