#include "support/port_claims.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/process.hpp"
#include "support/loopback_peer.hpp"
#include "support/temp_home.hpp"
#include "support/timing.hpp"

namespace druvo::testing {
namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Another test process holds a port's claim (here `flock` on its claim
// file): this process is not handed that port until the other lets go.
TEST(PortClaims, APortAnotherProcessClaimsIsRefusedUntilItLetsGo) {
  ASSERT_TRUE(claim_port(free_loopback_port())) << "a port handed to this process is its own";
  // Above the kernel's range for ports of its own, so no other test claims it.
  auto port = static_cast<std::uint16_t>(61500 + ::getpid() % 3000);
  TempDir dir;
  fs::path held = dir.path() / "held";
  platform::SpawnOptions o;
  // `-o`: the lock stays with flock itself, so it is gone once flock is
  // reaped; a shell or sleep holding it too could still be ending then.
  const std::string lock = "/tmp/druvo-test-ports/" + std::to_string(port);
  o.argv = {"flock", "-n", "-o", lock, "-c", "touch '" + held.string() + "' && exec sleep 60"};
  auto other = platform::spawn(o);
  ASSERT_TRUE(other.ok()) << other.error();
  auto until = std::chrono::steady_clock::now() + patience(10s);
  while (!fs::exists(held) && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(fs::exists(held)) << "the other process did not take the claim";

  EXPECT_FALSE(claim_port(port));
  ASSERT_TRUE(other->terminate_and_wait(2s).ok());
  EXPECT_TRUE(claim_port(port));
  EXPECT_TRUE(claim_port(port)) << "a claim this process holds stays its own";
}

}  // namespace
}  // namespace druvo::testing
