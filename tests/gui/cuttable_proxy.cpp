/*
 * Relays loopback TCP from one background thread, which alone runs the poll loop over the
 * listener, a wake pipe and both sockets of each connected pair. Callers steer it through atomic
 * flags and then write a byte to the pipe, so a blocked poll returns and the loop reads the flags
 * again. Cuts therefore take effect on the relay thread, shortly after the call rather than before
 * it returns.
 */
#include "gui/cuttable_proxy.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace druvo::gui_testing {
namespace {

sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// Writes all of `n` bytes; false when the peer has gone.
bool send_all(int fd, const char* data, ssize_t n) {
  while (n > 0) {
    // MSG_NOSIGNAL makes a closed peer show up as an error here instead of raising SIGPIPE, which
    // would by default end the process.
    ssize_t w = ::send(fd, data, static_cast<size_t>(n), MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    // A send may be partial: with n at 10 and w at 4, the next pass sends the remaining 6.
    data += w;
    n -= w;
  }
  return true;
}

}  // namespace

CuttableProxy::CuttableProxy(int port, int target) : target_(target) {
  if (::pipe2(wake_fds_, O_CLOEXEC) != 0) return;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in a = loopback(port);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 64) != 0) {
    if (fd >= 0) ::close(fd);
    return;
  }
  // Set only once bind and listen succeed, so listening() stays false after any earlier return,
  // and no thread is started then.
  listen_fd_ = fd;
  thread_ = std::thread([this] { relay(); });
}

CuttableProxy::~CuttableProxy() {
  stopping_ = true;
  wake();
  // Join before closing anything, since the relay thread uses these descriptors and pairs_ until
  // it exits.
  if (thread_.joinable()) thread_.join();
  for (auto [c, s] : pairs_) {
    ::close(c);
    ::close(s);
  }
  if (listen_fd_ >= 0) ::close(listen_fd_);
  for (int fd : wake_fds_)
    if (fd >= 0) ::close(fd);
}

void CuttableProxy::wake() {
  char b = 1;
  (void)!::write(wake_fds_[1], &b, 1);
}

void CuttableProxy::cut() {
  // The flag must change before the wake; otherwise the relay could wake, see the old value and
  // block again.
  cut_ = true;
  wake();
}

void CuttableProxy::restore() {
  cut_ = false;
  wake();
}

void CuttableProxy::relay() {
  char buf[65536];
  while (!stopping_) {
    if (cut_) {
      for (auto [c, s] : pairs_) {
        ::close(c);
        ::close(s);
        ++dropped_;
      }
      pairs_.clear();
    }
    std::vector<pollfd> fds = {{listen_fd_, POLLIN, 0}, {wake_fds_[0], POLLIN, 0}};
    // Polled pair i takes slots 2 + 2i for the client and 3 + 2i for the server, so pair 1 has 4
    // and 5.
    for (auto [c, s] : pairs_) {
      fds.push_back({c, POLLIN, 0});
      fds.push_back({s, POLLIN, 0});
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Empties the pipe so that the next poll can block; several pending wakes merge into one pass.
    if (fds[1].revents & POLLIN) (void)!::read(wake_fds_[0], buf, sizeof buf);
    if (fds[0].revents & POLLIN) {
      int client = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        ++accepted_;
        // While cut, -1 skips the connect and leads to the branch that closes the client.
        int server = cut_ ? -1 : ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a = loopback(target_);
        if (server >= 0 && ::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
          pairs_.emplace_back(client, server);
        } else {
          // A client closed because the target refused is not counted unless a cut is in force.
          if (cut_) ++dropped_;
          if (server >= 0) ::close(server);
          ::close(client);
        }
      }
    }
    // Bytes each way; a side that closed or failed ends its pair.
    std::vector<std::pair<int, int>> open;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      auto [c, s] = pairs_[i];
      bool alive = true;
      for (int side = 0; side < 2 && alive; ++side) {
        const pollfd& p = fds[2 + 2 * i + side];
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        ssize_t n = ::recv(p.fd, buf, sizeof buf, 0);
        alive = n > 0 && send_all(side == 0 ? s : c, buf, n);
      }
      if (alive) {
        open.emplace_back(c, s);
      } else {
        ::close(c);
        ::close(s);
      }
    }
    pairs_ = std::move(open);
  }
}

}  // namespace druvo::gui_testing
