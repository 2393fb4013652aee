// The whole client with its back end cut off for a while: the dev back end
// sits behind a relay on the client's fixed back-end port, and the test cuts
// every connection through it while a task is made in the window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "core/json.hpp"
#include "gui/cuttable_proxy.hpp"
#include "gui/desktop_session.hpp"
#include "platform/environment.hpp"
#include "support/loopback_peer.hpp"
#include "support/temp_home.hpp"
#include "support/timing.hpp"

namespace druvo {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using gui_testing::Page;

constexpr int kBackendPort = DRUVO_DESKTOP_TEST_BACKEND_PORT;
constexpr const char* kTitle = "Check the offline queue";
// Begins with the whole of kTitle, so a substring search for kTitle also matches the renamed card;
// only a search for this longer title proves that the rename arrived.
constexpr const char* kRenamed = "Check the offline queue twice";

// The stored tasks titled `title`.
Json tasks_titled(gui_testing::DevBackend& backend, const std::string& title) {
  // An array, even an empty one, means the back end answered; null means its reply was no list of
  // rows. Comparing with Json::array() therefore fails on a bad reply instead of taking it for "no
  // such task".
  Json found = Json::array();
  Json rows = backend.get("/__control/rows?table=tasks");
  if (!rows.is_array()) return nullptr;
  for (const Json& row : rows)
    if (row.value("title", "") == title) found.push_back(row);
  return found;
}

std::string on_the_board(const std::string& title) {
  // Dumping the title as JSON gives a quoted and escaped JavaScript string, so the expression ends
  // in includes("Check the offline queue"). While the column is absent, ?. yields undefined, which
  // counts as not yet there.
  return R"(document.querySelector('[data-testid="column-todo"]')?.textContent.includes()" + Json(title).dump() + ")";
}

TEST(DesktopClient, ATaskMadeWhileTheBackEndIsUnreachableIsStoredOnceAndLaterChangesShow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  // Checked before anything starts: the relay must own this port, or the client would reach
  // whatever else listens there.
  if (gui_testing::listening_on(kBackendPort))
    GTEST_SKIP() << "port " << kBackendPort << " is taken; the relay needs it";
  testing::TempHome home;
  testing::TempDir work;
  const fs::path shell_log = work.path() / "shell.log";

  // The back end takes a free port and leaves the fixed one to the relay. The test's own reads and
  // patches use this port directly, so they still work during the cut.
  const int backend_port = testing::free_loopback_port();
  gui_testing::DevBackend backend(work.path() / "backend.log", backend_port);
  ASSERT_TRUE(backend.up()) << "the dev back end did not start:\n" << testing::read_file(work.path() / "backend.log");
  // Declared before the client, so it is listening when the client first connects and is destroyed
  // only after the client.
  gui_testing::CuttableProxy relay(kBackendPort, backend_port);
  ASSERT_TRUE(relay.listening());

  auto env = platform::env_all();
  env["DRUVO_TEST_PROBE_FILE"] = (work.path() / "probe.json").string();
  env["DRUVO_EXECUTOR_PORT"] = "1";  // no executor: only the back end matters here
  gui_testing::Client client(env, shell_log);
  ASSERT_EQ(client.error(), "");
  Page page(work.path() / "probe.json");
  ASSERT_TRUE(page.connect(30s)) << "the client did not start:\n" << testing::read_file(shell_log);
  ASSERT_TRUE(page.sign_in("olivia@northwind.test")) << page.text();
  ASSERT_TRUE(page.wait_for(R"(document.querySelector('[data-testid="sidebar"] [data-sidebar-item="tasks"]'))", 30s))
      << page.text();
  ASSERT_EQ(
      page.call(
          R"(document.querySelector('[data-testid="sidebar"] [data-sidebar-item="tasks"]').click(); return true;)"),
      Json(true));
  // A card in the column shows that the board has loaded its tasks before the connection is cut.
  ASSERT_TRUE(page.wait_for(R"(document.querySelector('[data-testid="column-todo"] [data-testid="task-card"]'))", 30s))
      << page.text();

  // Every connection cut; the task is made meanwhile, as a user would.
  const auto cut_at = Clock::now();
  relay.cut();
  // Without a dropped connection the rest would prove nothing about recovery, so the test waits up
  // to 5 s for the first one.
  auto until = Clock::now() + 5s;
  while (relay.dropped() == 0 && Clock::now() < until) std::this_thread::sleep_for(20ms);
  ASSERT_GT(relay.dropped(), 0) << "the client held no connection to cut";
  Json opened =
      page.call(R"(const b = [...document.querySelectorAll("button")].find((x) => x.textContent.trim() === "Task");
                             if (!b) throw new Error("no Task button"); b.click(); return true;)");
  ASSERT_EQ(opened, Json(true)) << opened;
  ASSERT_TRUE(page.wait_for(R"(document.querySelector('[role="dialog"] input[placeholder="Task title..."]'))", 10s))
      << page.text();
  // The button is looked up afresh on each pass, up to 100 times 20 ms apart, about 2 s, because
  // it may be missing or disabled just after the typing.
  Json made = page.call(std::string(R"(type('[role="dialog"] input[placeholder="Task title..."]', )") +
                        Json(kTitle).dump() + R"();
      const find = () => [...document.querySelectorAll('[role="dialog"] button')].find((x) => x.textContent.trim() === "Create Task");
      for (let i = 0; i < 100 && !(find() && !find().disabled); i++) await new Promise((r) => setTimeout(r, 20));
      const b = find();
      if (!b || b.disabled) throw new Error("no Create Task button to press"); b.click(); return true;)");
  ASSERT_EQ(made, Json(true)) << made;

  // Unreachable for 20 s in all; nothing got through.
  std::this_thread::sleep_until(cut_at + 20s);
  EXPECT_EQ(tasks_titled(backend, kTitle), Json::array()) << "the cut let the task through";
  // The expression holds at once, so this fails only when the page itself does not answer within a
  // second.
  EXPECT_TRUE(page.wait_for("true", 1s)) << "the window stopped answering while cut off";
  relay.restore();
  const auto restored_at = Clock::now();

  // Reconnected: the task is stored once, also after the page has seen it.
  Json stored;
  // A null reply counts as empty too, so polling goes on through it. The loop stops at the first
  // row or at the limit, and the size check then rejects both none and two.
  until = Clock::now() + testing::patience(40s);
  while ((stored = tasks_titled(backend, kTitle)).empty() && Clock::now() < until) std::this_thread::sleep_for(100ms);
  ASSERT_EQ(stored.size(), 1u) << "stored: " << stored << "\n" << page.text();
  auto ms = [](Clock::duration d) {
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
  };
  std::printf("cut for %lld ms, %d connections dropped; stored %lld ms after the relay was restored\n",
              ms(restored_at - cut_at), relay.dropped(), ms(Clock::now() - restored_at));
  ASSERT_TRUE(page.wait_for(on_the_board(kTitle), 30s)) << page.text();
  // Read again because a repeated send could add a second row after the first was seen.
  stored = tasks_titled(backend, kTitle);
  ASSERT_EQ(stored.size(), 1u) << stored;

  // A change made in the back end now shows in the window within 5 s.
  ASSERT_TRUE(backend.post("/__control/patch",
                           {{"table", "tasks"}, {"id", stored[0]["_id"]}, {"fields", {{"title", kRenamed}}}}));
  // Taken once the patch has been answered, so the time measured is the change's way to the
  // window. The wait allows 10 s, longer than the 5 s bound, so a late update still gets its time
  // printed before the bound fails.
  const auto renamed_at = Clock::now();
  ASSERT_TRUE(page.wait_for(on_the_board(kRenamed), 10s)) << page.text();
  std::printf("the rename showed after %lld ms\n", ms(Clock::now() - renamed_at));
  DRUVO_EXPECT_WITHIN(Clock::now() - renamed_at, 5s);
  // Titles are compared whole here, so the renamed row no longer counts under the old title; a
  // late duplicate would.
  EXPECT_EQ(tasks_titled(backend, kTitle), Json::array());
  EXPECT_EQ(tasks_titled(backend, kRenamed).size(), 1u);
}

}  // namespace
}  // namespace druvo
