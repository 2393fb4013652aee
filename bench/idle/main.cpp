// bench_idle: what the signed-in client costs while nobody uses it. The
// client (the end-to-end test's program: the real user interface against the
// local dev back end) signs in, settles, and is then left alone for 30 s;
// the processor time of its process tree (the client, its web and network
// processes) over that window is its share of one core. In the same run:
// the same client with every animation of its page paused, which shows what
// the animations cost, and MiniBrowser on a blank page, the engine's own
// floor. The goal is under 2 % of one core for the client's tree.
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

#include "../support/window_bench.hpp"
#include "core/json.hpp"
#include "gui/desktop_session.hpp"
#include "gui/page_tour.hpp"
#include "platform/environment.hpp"
#include "platform/process.hpp"
#include "support/fixed_ports.hpp"
#include "support/process_tree.hpp"
#include "support/temp_home.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using druvo::Json;
using druvo::gui_testing::Page;
using druvo::gui_testing::processor_share;
using druvo::gui_testing::sum;

constexpr auto kSettle = 5s;
constexpr auto kWindow = 30s;
constexpr const char* kMiniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

void print_share(const char* what, const std::map<std::string, double>& share) {
  std::printf("%-44s %5.2f %% of one core (", what, sum(share));
  const char* sep = "";
  for (const auto& [name, pct] : share) {
    std::printf("%s%s %.2f", sep, name.c_str(), pct);
    sep = ", ";
  }
  std::printf(")\n");
  std::fflush(stdout);
}

[[noreturn]] void fail(const std::string& what, const fs::path& log) { druvo::bench::fail("bench_idle", what, log); }

}  // namespace

int main() {
  // Beside a test run, wait for its window tests to leave the fixed ports.
  auto fixed_ports = druvo::testing::hold_fixed_ports();
  const int port = DRUVO_DESKTOP_TEST_BACKEND_PORT;
  if (const int status = druvo::bench::cannot_run("bench_idle", port)) return status;
  druvo::testing::TempHome home;
  druvo::testing::TempDir work;
  const fs::path log = work.path() / "client.log";
  druvo::gui_testing::DevBackend backend(work.path() / "backend.log", port);
  if (!backend.up()) fail("the dev back end did not start", work.path() / "backend.log");

  auto env = druvo::platform::env_all();
  env["DRUVO_TEST_PROBE_FILE"] = (work.path() / "probe.json").string();
  env["DRUVO_EXECUTOR_PORT"] = "1";  // no executor: only the client and its page
  if (!env.count("WEBKIT_DISABLE_COMPOSITING_MODE")) env["WEBKIT_DISABLE_COMPOSITING_MODE"] = "1";
  druvo::platform::SpawnOptions o;
  o.argv = {DRUVO_DESKTOP_TEST_SHELL};
  o.env = env;
  o.out = druvo::platform::Stream::append_to(log);
  o.err = druvo::platform::Stream::append_to(log);
  auto client = druvo::platform::spawn(o);
  if (!client) fail("the client did not start: " + client.error(), log);

  Page page(work.path() / "probe.json");
  if (!page.connect(60s)) fail("the client's page port never opened", log);
  if (!page.wait_for(R"(document.querySelector('input[placeholder="Email address"]'))", 60s)) {
    fail("no sign-in form", log);
  }
  Json typed = page.call(std::string(R"(type('input[placeholder="Email address"]', "olivia@northwind.test");
      type('input[placeholder="Password"]', ")") +
                         druvo::gui_testing::kSeededPassword + R"(");
      return press("Continue");)");
  if (typed != Json(true)) fail("signing in failed: " + typed.dump(), log);
  if (!page.wait_for(R"(document.querySelector('[title="Account menu"]'))", 60s)) fail("never signed in", log);
  std::this_thread::sleep_for(kSettle);

  std::printf("load average (1, 5, 15 min) before: %s\n", druvo::gui_testing::load_average().c_str());
  Json running = page.call(R"(return document.getAnimations().filter((a) => a.playState === "running")
      .map((a) => (a.animationName || a.constructor.name) + " on " + (a.effect && a.effect.target
        ? a.effect.target.tagName.toLowerCase() + "." + String(a.effect.target.className || "").trim().replace(/\s+/g, ".")
        : "?"));)");
  std::printf("running animations on the signed-in page: %s\n", running.dump().c_str());

  auto backend_before = druvo::testing::read_processes();
  auto client_share = processor_share(client->pid(), kWindow);
  auto backend_after = druvo::testing::read_processes();
  print_share("signed-in client, idle 30 s:", client_share);
  double backend_cpu = 0;
  for (const auto& [pid, info] : druvo::testing::process_tree(backend.pid(), backend_after)) {
    auto was = backend_before.find(pid);
    backend_cpu += info.cpu_seconds - (was == backend_before.end() ? 0 : was->second.cpu_seconds);
  }
  std::printf("%-44s %5.2f %% of one core (requests the page makes while idle land here)\n",
              "the dev back end meanwhile:", 100 * backend_cpu / std::chrono::duration<double>(kWindow).count());

  Json paused = page.call(R"(const all = document.getAnimations(); all.forEach((a) => a.pause()); return all.length;)");
  auto paused_share = processor_share(client->pid(), kWindow);
  print_share(("with every animation paused (" + paused.dump() + "):").c_str(), paused_share);
  (void)client->terminate_and_wait(5000ms);

  double mini = -1;
  if (fs::exists(kMiniBrowser)) {
    druvo::platform::SpawnOptions m;
    m.argv = {kMiniBrowser, "about:blank"};
    m.env = env;
    auto peer = druvo::platform::spawn(m);
    if (peer) {
      std::this_thread::sleep_for(kSettle);
      auto peer_share = processor_share(peer->pid(), kWindow);
      print_share("MiniBrowser on a blank page, idle 30 s:", peer_share);
      mini = sum(peer_share);
      (void)peer->terminate_and_wait(5000ms);
    }
  }
  double ours = sum(client_share);
  std::printf("load average after: %s\n", druvo::gui_testing::load_average().c_str());
  std::printf("idle: druvo %.2f %% of one core%s, goal under 2 %%: %s\n", ours,
              mini >= 0 ? (", MiniBrowser " + std::to_string(mini).substr(0, 4) + " %").c_str() : "",
              ours < 2 ? "met" : "not met");
  return 0;
}
