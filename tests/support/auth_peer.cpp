/*
 * Answers loopback HTTP requests with a fixed 401 from a background thread, one connection at a
 * time. The constructor opens the port before it starts the thread, so url() is usable at once and
 * an early connection waits in the backlog.
 */
#include "support/auth_peer.hpp"

#include "support/loopback_peer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace druvo::testing {

AuthRequiredPeer::AuthRequiredPeer() {
  listen_fd_ = listen_on_claimed_port(&port_);
  if (listen_fd_ < 0) throw std::runtime_error("cannot listen on loopback");
  thread_ = std::thread([this] { serve(); });
}

AuthRequiredPeer::~AuthRequiredPeer() {
  stopping_ = true;
  // Joined before the descriptor is closed, since serve() still polls it; the 50 ms poll there
  // lets an idle thread notice the flag soon.
  if (thread_.joinable()) thread_.join();
  ::close(listen_fd_);
}

std::string AuthRequiredPeer::url(const std::string& repo) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + repo;
}

void AuthRequiredPeer::serve() {
  static constexpr char kAnswer[] =
      "HTTP/1.1 401 Unauthorized\r\n"
      "WWW-Authenticate: Basic realm=\"private\"\r\n"
      "Content-Type: text/plain\r\n"
      "Content-Length: 24\r\n"
      "Connection: close\r\n"
      "\r\n"
      "authentication required\n";
  while (!stopping_) {
    pollfd p{listen_fd_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Read the request head, then answer and close.
    std::string head;
    char buf[4096];
    // The head may arrive in pieces, so reading goes on to the blank line; a client that closes or
    // stays silent for two seconds is counted all the same.
    while (head.find("\r\n\r\n") == std::string::npos) {
      pollfd c{fd, POLLIN, 0};
      if (::poll(&c, 1, 2000) <= 0) break;
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      head.append(buf, static_cast<size_t>(n));
    }
    // Counted before the answer goes out, so a client that has its 401 is already in requests().
    ++requests_;
    ssize_t ignored = ::write(fd, kAnswer, sizeof kAnswer - 1);
    (void)ignored;
    ::close(fd);
  }
}

}  // namespace druvo::testing
