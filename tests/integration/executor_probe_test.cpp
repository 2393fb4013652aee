// The shell's probes against real peers on ephemeral loopback ports.
#include <gtest/gtest.h>

#include "support/timing.hpp"

#include <chrono>

#include "executor/probes.hpp"
#include "support/loopback_peer.hpp"

namespace druvo::executor {
namespace {
using druvo::testing::LoopbackPeer;
using Clock = std::chrono::steady_clock;

Endpoint at(std::uint16_t port) { return Endpoint{"127.0.0.1", port}; }

TEST(HealthProbe, RepliesOfRealPeers) {
  // The status code does not decide: the 503 and one of the 404 replies count as healthy because
  // of their bodies, while the 404 without a body does not.
  const std::pair<std::string, bool> cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{\"status\":\"ok\"}", true},
      {"HTTP/1.1 503 Service Unavailable\r\n\r\n{\"status\":\"starting\"}", true},
      {"HTTP/1.1 404 Not Found\r\n\r\nlooks oK to me", true},
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", false},
  };
  for (const auto& [reply, healthy] : cases) {
    auto peer = LoopbackPeer::replying(reply);
    EXPECT_EQ(executor_healthy(at(peer->port())), healthy) << reply;
    // The peer records requests on its own time, so without this wait the index below could reach
    // into an empty list.
    ASSERT_TRUE(peer->wait_for_requests(1));
    // The request as it travels: exactly these 60 bytes.
    EXPECT_EQ(peer->requests()[0], "GET /health HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    // By line that is 22 + 17 + 19 bytes, and 2 for the blank line.
    EXPECT_EQ(peer->requests()[0].size(), 60u);
  }
}

TEST(HealthProbe, ASilentListenerFailsAfterTheReadTimeOut) {
  auto peer = LoopbackPeer::silent();
  auto t0 = Clock::now();
  EXPECT_FALSE(executor_healthy(at(peer->port())));
  auto took = Clock::now() - t0;
  EXPECT_GE(took, std::chrono::milliseconds(750));
  EXPECT_LT(took, std::chrono::milliseconds(2500));
  // The port still counts as open, which tells a listener that hangs from a port nobody holds.
  EXPECT_TRUE(executor_port_open(at(peer->port())));
}

TEST(HealthProbe, AClosedPortFailsAtOnce) {
  // Nothing listens on this port, so loopback refuses the connection at once and no time-out is
  // spent.
  std::uint16_t port = druvo::testing::free_loopback_port();
  auto t0 = Clock::now();
  EXPECT_FALSE(executor_healthy(at(port)));
  EXPECT_FALSE(executor_port_open(at(port)));
  refresh_cli_auth(at(port));  // nothing to reach: ignored
  DRUVO_EXPECT_WITHIN(Clock::now() - t0, std::chrono::milliseconds(500));
}

TEST(RefreshProbe, WritesTheExact90ByteRequestAndReadsNothing) {
  auto peer = LoopbackPeer::silent();  // a reply is never waited for
  auto t0 = Clock::now();
  refresh_cli_auth(at(peer->port()));
  // The limit lies well below the 750 ms that the health probe spends on a silent peer, so waiting
  // for a reply would show here.
  DRUVO_EXPECT_WITHIN(Clock::now() - t0, std::chrono::milliseconds(300));
  ASSERT_TRUE(peer->wait_for_requests(1));
  EXPECT_EQ(peer->requests()[0],
            "POST /refresh-cli-auth HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  // By line that is 33 + 17 + 19 + 19 bytes, and 2 for the blank line.
  EXPECT_EQ(peer->requests()[0].size(), 90u);
}

}  // namespace
}  // namespace druvo::executor
