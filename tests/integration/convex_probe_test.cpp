// The local back-end probe against real listeners, and stopping a held back end.
#include <gtest/gtest.h>

#include "support/timing.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app_state.hpp"
#include "commands/local/convex.hpp"
#include "dispatch/dispatcher.hpp"
#include "support/fake_tools.hpp"
#include "support/fixed_ports.hpp"

namespace druvo::commands::convex {
namespace {
using namespace std::chrono_literals;

// A listening socket on a loopback address; port 0 picks a free one.
class Listener {
 public:
  // Doesn't throw when an address can't be had: ok() turns false, and the caller decides whether
  // to fail or skip.
  Listener(int family, std::uint16_t port) {
    fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Switches on both options. SO_REUSEADDR lets a fixed port be bound again while old
    // connections on it are still winding down; IPV6_V6ONLY keeps an IPv6 socket from taking IPv4
    // traffic.
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Large enough for either family; len tells bind which of the two layouts was filled in.
    sockaddr_storage ss{};
    socklen_t len = 0;
    if (family == AF_INET) {
      auto* a = reinterpret_cast<sockaddr_in*>(&ss);
      a->sin_family = AF_INET;
      a->sin_port = htons(port);
      a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      len = sizeof *a;
    } else {
      ::setsockopt(fd_, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
      auto* a = reinterpret_cast<sockaddr_in6*>(&ss);
      a->sin6_family = AF_INET6;
      a->sin6_port = htons(port);
      a->sin6_addr = in6addr_loopback;
      len = sizeof *a;
    }
    ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&ss), len) == 0 && ::listen(fd_, 4) == 0;
    // With port 0 the system chooses the number during bind, so it has to be read back from the
    // socket.
    if (ok_) {
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&ss), &len);
      port_ = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&ss)->sin_port
                                      : reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port);
    }
  }
  ~Listener() { close(); }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second close do nothing. Without it the destructor could close a descriptor number
    // that has since been given to something else.
    fd_ = -1;
  }
  bool ok() const { return ok_; }
  int fd() const { return fd_; }
  std::uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  bool ok_ = false;
  std::uint16_t port_ = 0;
};

TEST(LocalBackendProbe, AnyListenerOnIpv4LoopbackCountsAndNoBytesAreExchanged) {
  Listener l(AF_INET, 0);
  ASSERT_TRUE(l.ok());
  // Works on one thread because the system completes the connection from the listen queue; accept
  // then picks up the connection the probe has already made.
  EXPECT_EQ(status_of_port(l.port()), "running");
  int conn = ::accept(l.fd(), nullptr, nullptr);
  ASSERT_GE(conn, 0);
  char buf[16];
  // A result of 0 means that the other side closed without sending anything; any byte sent would
  // make it positive.
  EXPECT_EQ(::recv(conn, buf, sizeof buf, 0), 0) << "the probe sent bytes or left the connection open";
  ::close(conn);
}

TEST(LocalBackendProbe, AClosedPortAndAnIpv6OnlyListenerAreStopped) {
  // Listening and then closing yields a port number that was free a moment ago, so the connection
  // should be refused at once and not time out.
  Listener gone(AF_INET, 0);
  ASSERT_TRUE(gone.ok());
  std::uint16_t port = gone.port();
  gone.close();
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(status_of_port(port), "stopped");
  DRUVO_EXPECT_WITHIN(std::chrono::steady_clock::now() - t0, 600ms);

  Listener v6(AF_INET6, 0);
  if (!v6.ok()) GTEST_SKIP() << "no IPv6 loopback here";
  EXPECT_EQ(status_of_port(v6.port()), "stopped");
}

TEST(LocalBackendProbe, TheCommandProbesPort3210) {
  auto fixed_ports = druvo::testing::hold_fixed_ports();
  Listener l(AF_INET, kLocalBackendPort);
  if (!l.ok()) GTEST_SKIP() << "port 3210 is taken on this computer";
  AppState state;
  Payload p;
  // An argument the command doesn't know must not make it fail.
  p.value = {{"ignored", true}};
  auto r = run_command(*find_command("convex_status"), p, state);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(*r, "running");
  // The second call must probe again; a remembered answer would still say "running".
  l.close();
  r = run_command(*find_command("convex_status"), p, state);
  EXPECT_EQ(*r, "stopped");
}

TEST(StopConvex, StopsAHeldBackEndOnlyWhenThereIsOne) {
  AppState state;
  auto r = run_command(*find_command("stop_convex"), Payload{}, state);
  EXPECT_EQ(r.ok() ? r->dump() : r.error(), "No convex process is managed by this app");

  platform::SpawnOptions o;
  o.argv = {"/bin/sleep", "60"};
  auto child = platform::spawn(o);
  ASSERT_TRUE(child.ok()) << child.error();
  // Taken now because child is moved into the state on the next line.
  int pid = child->pid();
  // The lock is a temporary that ends with this statement, so it is free again when stop takes the
  // same state.
  state.convex.lock()->emplace(std::move(*child));
  auto stopped = stop(state.convex);
  ASSERT_TRUE(stopped.ok()) << stopped.error();
  EXPECT_EQ(*stopped, "Convex process stopped");
  // Checked without waiting: the process must be gone by the time stop returns.
  EXPECT_FALSE(druvo::testing::process_alive(pid));
  EXPECT_FALSE(state.convex.lock()->has_value());

  state.convex.poison();
  r = run_command(*find_command("stop_convex"), Payload{}, state);
  EXPECT_EQ(r.ok() ? r->dump() : r.error(), "poisoned lock: another task failed inside");
}

}  // namespace
}  // namespace druvo::commands::convex
