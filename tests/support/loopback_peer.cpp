#include "support/loopback_peer.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/tcp.hpp"
#include "support/port_claims.hpp"

namespace druvo::testing {
namespace {

// Also runs in ForkedListener's child after the fork, so it must not allocate memory or take
// locks. Port 0 lets the kernel choose.
int listen_on(std::uint16_t port, std::uint16_t* bound) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return -1;
  }
  // With port 0 the real number is known only after bind, so it is read back from the socket.
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *bound = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

int listen_on_claimed_port(std::uint16_t* bound) {
  // The kernel knows nothing of claims and may offer a port that another test process has claimed
  // but is not listening on now. Such a port is dropped and another asked for, up to 64 times.
  for (int attempt = 0; attempt < 64; ++attempt) {
    int fd = listen_on(0, bound);
    if (fd < 0) return -1;
    if (claim_port(*bound)) return fd;
    ::close(fd);  // another test process's port
  }
  return -1;
}

namespace {

std::string read_request(int fd) {
  std::string got;
  char buf[1024];
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
  // The whole buffer is searched each round because the empty line may be split between two reads.
  // The short poll lets the one-second deadline be noticed; after it, whatever has arrived is
  // returned, even an empty string.
  while (got.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

}  // namespace

LoopbackPeer::LoopbackPeer(std::optional<std::string> reply) : reply_(std::move(reply)) {
  listen_fd_ = listen_on_claimed_port(&port_);
  if (listen_fd_ < 0 || ::pipe2(stop_fds_, O_CLOEXEC) != 0) throw std::runtime_error("cannot listen on loopback");
  // Started last, since serve() uses the listening socket and the pipe at once.
  thread_ = std::thread([this] { serve(); });
}

std::unique_ptr<LoopbackPeer> LoopbackPeer::replying(std::string reply) {
  return std::unique_ptr<LoopbackPeer>(new LoopbackPeer(std::move(reply)));
}

std::unique_ptr<LoopbackPeer> LoopbackPeer::silent() {
  return std::unique_ptr<LoopbackPeer>(new LoopbackPeer(std::nullopt));
}

LoopbackPeer::~LoopbackPeer() {
  char c = 'x';
  (void)!::write(stop_fds_[1], &c, 1);
  // The byte in the pipe ends serve(). Joining before closing matters: until then the thread may
  // still use these descriptors and add to held_, which has no lock.
  if (thread_.joinable()) thread_.join();
  for (int fd : held_) ::close(fd);
  for (int fd : {listen_fd_, stop_fds_[0], stop_fds_[1]}) {
    if (fd >= 0) ::close(fd);
  }
}

void LoopbackPeer::serve() {
  for (;;) {
    pollfd p[2] = {{listen_fd_, POLLIN, 0}, {stop_fds_[0], POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) continue;
    // Checked before the listening socket, so waiting connections do not put off the shutdown.
    if (p[1].revents) return;
    if (!(p[0].revents & POLLIN)) continue;
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    std::string request = read_request(fd);
    {
      std::lock_guard<std::mutex> g(mutex_);
      requests_.push_back(request);
    }
    if (reply_) {
      (void)::send(fd, reply_->data(), reply_->size(), MSG_NOSIGNAL);
      ::close(fd);
    } else {
      // Closing here would give the client an end of file; kept open, the connection leaves it
      // waiting for a reply.
      held_.push_back(fd);
    }
  }
}

std::vector<std::string> LoopbackPeer::requests() const {
  std::lock_guard<std::mutex> g(mutex_);
  return requests_;
}

bool LoopbackPeer::wait_for_requests(size_t n, int timeout_ms) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    if (requests().size() >= n) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last look counts a request that came in during the final sleep, and makes a zero timeout a
  // plain check.
  return requests().size() >= n;
}

std::uint16_t free_loopback_port() {
  std::uint16_t port = 0;
  int fd = listen_on_claimed_port(&port);
  if (fd < 0) throw std::runtime_error("cannot find a free port");
  ::close(fd);
  return port;
}

ForkedListener::ForkedListener(std::uint16_t port, std::optional<uid_t> as_uid) {
  // The claim outlives the closed socket, so the child can bind this number a moment later.
  if (port == 0) port = free_loopback_port();  // claimed here: the child may only make async-signal-safe calls
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    // The child: only async-signal-safe calls from here on.
    ::close(report[0]);
    // The group goes first: once the user id is given up, the process may no longer change its
    // group.
    if (as_uid && (::setgid(*as_uid) != 0 || ::setuid(*as_uid) != 0)) ::_exit(3);
    std::uint16_t bound = 0;
    int fd = listen_on(port, &bound);
    if (fd < 0) ::_exit(4);
    (void)!::write(report[1], &bound, sizeof bound);
    ::close(report[1]);
    for (;;) {
      // Each connection is kept open and never answered.
      (void)::accept(fd, nullptr, nullptr);
    }
  }
  ::close(report[1]);
  // The parent's write end is closed by now, so a child that exits early gives end of file instead
  // of a blocked read. port_ then stays 0 and ok() is false, while reap() can still fetch the exit
  // status. A port that does arrive means the child is already listening.
  if (pid_ > 0) {
    std::uint16_t bound = 0;
    if (::read(report[0], &bound, sizeof bound) == sizeof bound) port_ = bound;
  }
  ::close(report[0]);
}

ForkedListener::~ForkedListener() {
  // After a reap the kernel may give the same id to another process, which must not be killed.
  if (pid_ > 0 && !reaped_) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

std::optional<int> ForkedListener::reap(int timeout_ms) {
  if (pid_ <= 0 || reaped_) return std::nullopt;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // Tries at least once, so a zero timeout is a single check. The status is the raw wait value:
  // exit code 4 comes back as 1024 and needs WEXITSTATUS.
  do {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

HttpReply http_exchange(const std::string& host, std::uint16_t port, const std::string& request) {
  HttpReply reply;
  auto stream = platform::TcpStream::connect(host, port, std::chrono::milliseconds(1000));
  if (!stream) return reply;
  stream->set_read_timeout(std::chrono::milliseconds(3000));
  if (!stream->write_all(request)) return reply;
  reply.raw = stream->read_to_end(1 << 20);
  size_t head_end = reply.raw.find("\r\n\r\n");
  // Without an empty line only raw is filled and status stays 0.
  if (head_end == std::string::npos) return reply;
  std::string head = reply.raw.substr(0, head_end);
  reply.body = reply.raw.substr(head_end + 4);
  size_t line_end = head.find("\r\n");
  std::string status_line = head.substr(0, line_end);
  size_t sp = status_line.find(' ');
  // For "HTTP/1.1 404 Not Found" the space is at index 8; atoi starts at 9 and stops after 404.
  if (sp != std::string::npos) reply.status = std::atoi(status_line.c_str() + sp + 1);
  size_t pos = line_end == std::string::npos ? head.size() : line_end + 2;
  while (pos < head.size()) {
    size_t end = head.find("\r\n", pos);
    // The last header has no line end of its own, because head was cut just before the empty line.
    if (end == std::string::npos) end = head.size();
    std::string line = head.substr(pos, end - pos);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string name = line.substr(0, colon);
      for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      size_t v = colon + 1;
      while (v < line.size() && line[v] == ' ') ++v;
      // "Content-Type: text/html" is stored as "content-type" with "text/html". A repeated name
      // keeps its last value.
      reply.headers[name] = line.substr(v);
    }
    pos = end + 2;
  }
  return reply;
}

}  // namespace druvo::testing
