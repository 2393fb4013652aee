/*
 * Connects without blocking so that poll can limit the wait, then turns the socket back to
 * blocking mode for ordinary reads and writes. The time-out setters act on an open connection, so
 * they come after connect. Writing reports an incomplete transfer as an error, while reading hands
 * back whatever arrived before it stopped.
 */
#include "platform/tcp.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/descriptor.linux.hpp"

namespace druvo::platform {
namespace {

std::string errno_text(int err) { return std::strerror(err); }

// Splits milliseconds into the seconds and microseconds of a timeval: 1500 ms becomes tv_sec 1 and
// tv_usec 500000.
void set_timeout(int fd, int option, std::chrono::milliseconds timeout) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
  tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
  (void)::setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
}

}  // namespace

Result<TcpStream> TcpStream::connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout) {
  sockaddr_storage addr{};
  socklen_t addr_len = 0;
  int family = AF_INET;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&addr);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&addr);
  // inet_pton reads numeric text only, so no name lookup can delay the call; a host name such as
  // "localhost" fails both parses and ends as an argument error.
  if (::inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    addr_len = sizeof(sockaddr_in);
  } else if (::inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
    family = AF_INET6;
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    addr_len = sizeof(sockaddr_in6);
  } else {
    return make_error(ErrorCode::argument, "not a numeric address: " + host);
  }

  TcpStream stream(OwnedHandle(::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)));
  int fd = fd_of(stream.socket_);
  if (fd < 0) return make_error(ErrorCode::platform, "cannot create a socket: " + errno_text(errno));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), addr_len) != 0) {
    // EINPROGRESS means the non-blocking attempt is still under way; other errors are final.
    if (errno != EINPROGRESS) return make_error(ErrorCode::io, "cannot connect: " + errno_text(errno));
    pollfd pfd{fd, POLLOUT, 0};
    int r;
    do {
      r = ::poll(&pfd, 1, static_cast<int>(timeout.count()));
    } while (r < 0 && errno == EINTR);
    if (r == 0) return make_error(ErrorCode::timeout, "cannot connect: timed out");
    if (r < 0) return make_error(ErrorCode::io, "cannot connect: " + errno_text(errno));
    int err = 0;
    socklen_t len = sizeof err;
    // Writable means only that the attempt has ended, so SO_ERROR tells success (0) from a refusal
    // or another failure.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err != 0) return make_error(ErrorCode::io, "cannot connect: " + errno_text(err));
  }
  // Blocking from here on; reads and writes are bounded by their time-outs.
  int flags = ::fcntl(fd, F_GETFL);
  // Only O_NONBLOCK is cleared. If it stayed set, recv would return at once when no data was
  // waiting, and read_to_end would stop early.
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return stream;
}

void TcpStream::set_read_timeout(std::chrono::milliseconds timeout) {
  if (is_open()) set_timeout(fd_of(socket_), SO_RCVTIMEO, timeout);
}

void TcpStream::set_write_timeout(std::chrono::milliseconds timeout) {
  if (is_open()) set_timeout(fd_of(socket_), SO_SNDTIMEO, timeout);
}

Result<void> TcpStream::write_all(std::string_view bytes) {
  if (!is_open()) return make_error(ErrorCode::io, "not connected");
  int fd = fd_of(socket_);
  size_t done = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE, whose
    // default action ends the process.
    ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 sets no errno, so EPIPE stands in for it in the message.
    if (n <= 0) return make_error(ErrorCode::io, "cannot write: " + errno_text(n < 0 ? errno : EPIPE));
    done += static_cast<size_t>(n);
  }
  return {};
}

std::string TcpStream::read_to_end(std::size_t limit) {
  std::string out;
  if (!is_open()) return out;
  int fd = fd_of(socket_);
  char buf[4096];
  while (out.size() < limit) {
    // Never asks for more than the limit leaves: with a limit of 5000 and a first read of 4096
    // bytes, the next asks for at most 904.
    size_t want = std::min(sizeof buf, limit - out.size());
    ssize_t n = ::recv(fd, buf, want, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // closed, failed or timed out: what came so far counts
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

}  // namespace druvo::platform
