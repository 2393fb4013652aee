// A shortened day in the real window, with the executor running: after one
// round of the tour (every sidebar page, every settings section, a task's
// drawer with each of its tabs), 150 more switches along it (the drawer
// every tenth) leave the client, its web and network processes and the
// executor holding at most kBoundPercent more resident memory than after
// the round, each reading taken once it has settled. bench/day runs the
// long version. It prints how long a switch took, so a change made for
// memory shows what it costs in speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "core/json.hpp"
#include "gui/desktop_session.hpp"
#include "gui/page_tour.hpp"
#include "platform/environment.hpp"
#include "support/temp_home.hpp"

namespace druvo {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kSwitches = 150;
constexpr int kExecutorPort = 3212;
constexpr double kBoundPercent = 10;

TEST(PageSwitches, MemoryGrowsAtMostTenPercentOver150SwitchesOfTheLongTourAfterAWarmRound) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  // The sanitizers hold freed memory back for a while, so the client's own
  // figure says nothing there; the bound is checked in the plain build.
  if (DRUVO_SANITIZED) GTEST_SKIP() << "built with the sanitizers";
  const int port = DRUVO_DESKTOP_TEST_BACKEND_PORT;
  if (gui_testing::listening_on(port)) GTEST_SKIP() << "port " << port << " is taken; the test back end needs it";
  if (gui_testing::listening_on(kExecutorPort))
    GTEST_SKIP() << "port " << kExecutorPort << " is taken; the client's executor needs it";

  testing::TempHome home;
  testing::TempDir work;
  const fs::path log = work.path() / "client.log";
  gui_testing::DevBackend backend(work.path() / "backend.log", port);
  ASSERT_TRUE(backend.up()) << testing::read_file(work.path() / "backend.log");
  auto env = platform::env_all();
  env["DRUVO_TEST_PROBE_FILE"] = (work.path() / "probe.json").string();
  env.erase("DRUVO_EXECUTOR_PORT");  // the executor's own port: its pages show it running
  // Measured without the accessibility bridge: while the display's session
  // has an accessibility bus, the web process keeps the pages' accessible
  // objects as well, and the same tour grows some 2 to 5 points more
  // (7.5 to 10.9 % against 5.4 to 6.4 % over 150 switches), a growth of its
  // own that the README's memory figures name.
  env["NO_AT_BRIDGE"] = "1";
  gui_testing::Client client(env, log, gui_testing::program_with_executor(work.path() / "app"));
  ASSERT_EQ(client.error(), "");
  gui_testing::Page page(work.path() / "probe.json");
  ASSERT_TRUE(page.connect(60s)) << testing::read_file(log);
  ASSERT_TRUE(page.sign_in("olivia@northwind.test")) << page.text();
  ASSERT_TRUE(page.wait_for(R"(document.querySelector('[data-testid="sidebar"]'))", 60s)) << page.text();

  const auto executor_by = std::chrono::steady_clock::now() + 60s;
  while (!gui_testing::listening_on(kExecutorPort) && std::chrono::steady_clock::now() < executor_by)
    std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(gui_testing::listening_on(kExecutorPort)) << "the client's executor never answered";

  gui_testing::PageTour tour(page);
  ASSERT_TRUE(tour.read_pages());
  ASSERT_EQ(tour.warm_round(), "");
  const auto warm = gui_testing::settled_resident_mib(client.pid());
  const double base = gui_testing::sum(warm);
  ASSERT_GT(base, 0) << "no processes below the client";

  std::vector<double> took_ms;
  for (int i = 0; i < kSwitches; ++i) {
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(tour.step(), "") << "switch " << i + 1;
    took_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  }
  const auto after = gui_testing::settled_resident_mib(client.pid());
  const double grown = gui_testing::sum(after) - base;
  std::printf("[ memory   ] after the warm round %.1f MiB, after %d switches (%zu stops) %+.1f MiB (%+.1f %%)\n", base,
              kSwitches, tour.stops(), grown, 100 * grown / base);
  for (const auto& [name, mib] : after) {
    std::printf("[ memory   ]   %s %.1f MiB (%+.1f)\n", name.c_str(), mib,
                mib - (warm.count(name) ? warm.at(name) : 0));
  }
  std::sort(took_ms.begin(), took_ms.end());
  std::printf("[ switch   ] median %.0f ms, slowest %.0f ms (the board's drawer every tenth); load %s\n",
              took_ms[took_ms.size() / 2], took_ms.back(), gui_testing::load_average().c_str());
  EXPECT_LE(grown, kBoundPercent / 100 * base)
      << "the client's processes grew by " << grown << " MiB of " << base << " MiB";
}

}  // namespace
}  // namespace druvo
