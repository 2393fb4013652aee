/*
 * Keeps a set of loopback connections busy with an HTTP request that is fed one byte per turn. The
 * constructor opens the connections and only then starts the thread, which from there on is alone
 * in touching their sockets and due times. The stop flag and the reopened count are atomic because
 * they cross threads.
 */
#include "support/slow_clients.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <string>

namespace druvo::testing {

platform::OwnedHandle connect_loopback(std::uint16_t port) {
  platform::OwnedHandle socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.valid()) return socket;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(static_cast<int>(socket.get()), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) socket.reset();
  return socket;
}

bool peer_done(platform::NativeHandle socket) {
  // The zero timeout makes this a mere look. poll also reports a hang-up or error unasked, so a
  // reset connection counts as done.
  pollfd p{static_cast<int>(socket), POLLIN | POLLRDHUP, 0};
  return ::poll(&p, 1, 0) > 0;
}

bool allow_many_open_files() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  limit.rlim_cur = limit.rlim_max;
  return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

SlowClients::SlowClients(std::uint16_t port, std::vector<std::pair<std::size_t, std::chrono::milliseconds>> groups)
    : port_(port) {
  // One start time serves all groups: with 4 connections and a period of 1000 ms the first turns
  // fall at 0, 250, 500 and 750 ms.
  auto now = std::chrono::steady_clock::now();
  for (auto [count, period] : groups) {
    for (std::size_t i = 0; i < count; ++i) {
      // Spread over the period, so the bytes do not all arrive at once.
      slow_.push_back({connect_loopback(port_), 0, period, now + period * i / count});
    }
  }
  thread_ = std::thread([this] { run(); });
}

SlowClients::~SlowClients() {
  // Set before the join, or the loop in run would never end.
  stop_ = true;
  thread_.join();
}

void SlowClients::run() {
  const std::string head = "GET /health HTTP/1.1\r\nHost: localhost\r\nX-Slow: ";
  while (!stop_) {
    auto now = std::chrono::steady_clock::now();
    for (auto& s : slow_) {
      if (s.next > now) continue;
      // Counted from the due time, not from now, so a late turn does not shift the later ones.
      s.next += s.period;
      if (!s.socket.valid() || peer_done(s.socket.get())) {
        s.socket = connect_loopback(port_);
        s.sent = 0;
        ++reopened_;
      }
      char byte = s.sent < head.size() ? head[s.sent] : 'a';
      // Without MSG_NOSIGNAL a send to a closed connection would raise SIGPIPE, which by default
      // ends the test process.
      if (s.socket.valid() && ::send(static_cast<int>(s.socket.get()), &byte, 1, MSG_NOSIGNAL) == 1) ++s.sent;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace druvo::testing
