// bench_day: a day in the client. The signed-in client (the end-to-end
// test's program: the real user interface against the local dev back end,
// with the executor it starts) is taken once round the tour (every sidebar
// page, every settings section, a task's drawer with each of its tabs),
// then switches 1,000 times along it (the drawer every tenth switch), then
// is left alone for 2 minutes. It prints the resident memory of the client,
// its web and network processes and the executor (from /proc, once it has
// settled) after the warm round, at every 100 switches and after the idle
// time, with the growth; then the processor time of the same processes idle
// on every sidebar page, with compositing disabled (as the window tests run)
// and enabled. The goals: growth at most 3 % over the first 150 switches and
// 6 % over 1,000, and idle on every page under 2 % of one core. A page
// whose animations run is measured a second time with them paused: what the
// rest of the page costs.
//
// BENCH_DAY_SWITCHES and BENCH_DAY_IDLE_SECONDS shorten a run; no switches
// (0) measures only the idle pages, BENCH_DAY_IDLE_PAGES (ids, comma
// separated) only those pages. BENCH_DAY_STOP_VISITS=<n> measures
// instead, after the warm round, what each stop of the tour keeps over n
// visits of it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "../support/window_bench.hpp"
#include "core/json.hpp"
#include "gui/desktop_session.hpp"
#include "gui/page_tour.hpp"
#include "platform/environment.hpp"
#include "support/fixed_ports.hpp"
#include "support/temp_home.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using druvo::Json;
using druvo::gui_testing::Page;
using druvo::gui_testing::PageTour;

constexpr auto kPageSettle = 6s;  // past the entry animations (three beats of a halo: 4.8 s) and first answers
constexpr auto kPageWindow = 8s;

int env_number(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

[[noreturn]] void fail(const std::string& what, const fs::path& log) { druvo::bench::fail("bench_day", what, log); }

std::string by_name(const std::map<std::string, double>& values, const char* unit) {
  std::string out;
  char part[96];
  for (const auto& [name, value] : values) {
    std::snprintf(part, sizeof part, "%s%s %.1f%s", out.empty() ? "" : ", ", name.c_str(), value, unit);
    out += part;
  }
  return out;
}

class Run {
 public:
  Run(const fs::path& work, bool compositing) : work_(work), compositing_(compositing) {}

  // Starts the client and signs in; exits the benchmark when that fails.
  void start() {
    auto env = druvo::platform::env_all();
    env["DRUVO_TEST_PROBE_FILE"] = (work_ / probe_name()).string();
    env.erase("DRUVO_EXECUTOR_PORT");  // the executor's own port: its pages show it running
    if (compositing_) env.erase("WEBKIT_DISABLE_COMPOSITING_MODE");
    else env["WEBKIT_DISABLE_COMPOSITING_MODE"] = "1";
    const fs::path app = work_ / (compositing_ ? "app-composited" : "app");
    client_ = std::make_unique<druvo::gui_testing::Client>(env, log(), druvo::gui_testing::program_with_executor(app));
    if (!client_->error().empty()) fail("the client did not start: " + client_->error(), log());
    page_ = std::make_unique<Page>(work_ / probe_name());
    if (!page_->connect(60s)) fail("the client's page port never opened", log());
    if (!page_->sign_in("olivia@northwind.test")) fail("signing in failed", log());
    if (!page_->wait_for(R"(document.querySelector('[data-testid="sidebar"]'))", 60s)) fail("never signed in", log());
    tour_ = std::make_unique<PageTour>(*page_);
    if (!tour_->read_pages()) fail("the sidebar lists no pages", log());
  }

  void check(const std::string& failed) {
    if (!failed.empty()) fail("switch " + std::to_string(tour_->steps()) + ": " + failed, log());
  }

  double memory(const std::string& when, double base) {
    auto mib = druvo::gui_testing::settled_resident_mib(client_->pid());
    double total = druvo::gui_testing::sum(mib);
    if (base > 0) {
      std::printf("%-28s %7.1f MiB  %+7.1f MiB  %+6.1f %%   (%s)\n", when.c_str(), total, total - base,
                  100 * (total - base) / base, by_name(mib, "").c_str());
    } else {
      std::printf("%-28s %7.1f MiB                        (%s)\n", when.c_str(), total, by_name(mib, "").c_str());
    }
    std::fflush(stdout);
    return total;
  }

  void switches(int count, int idle_seconds) {
    check(tour_->warm_round());
    if (count <= 0) return;
    std::printf(
        "memory (client, web and network processes, executor; %zu stops: %zu sidebar pages and the settings "
        "sections, the drawer and its tabs every 10th switch):\n",
        tour_->stops(), tour_->pages().size());
    double base = memory("after the warm round", 0);
    double at150 = -1, last = base;
    auto started = std::chrono::steady_clock::now();
    for (int i = 1; i <= count; ++i) {
      check(tour_->step());
      if (i % 100 == 0 || i == 150 || i == count) last = memory("after " + std::to_string(i) + " switches", base);
      if (i == 150) at150 = last;
    }
    double per_switch =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count() / count;
    std::this_thread::sleep_for(std::chrono::seconds(idle_seconds));
    memory("after " + std::to_string(idle_seconds) + " s idle", base);
    std::printf("%.0f ms a switch; load average now %s\n", per_switch, druvo::gui_testing::load_average().c_str());
    if (at150 > 0) {
      std::printf("growth over 150 switches: %+.1f %% (goal at most 3 %%: %s)\n", 100 * (at150 - base) / base,
                  at150 - base <= 0.03 * base ? "met" : "not met");
    }
    if (count > 150) {
      std::printf("growth over %d switches: %+.1f %% (goal at most 6 %%: %s)\n", count, 100 * (last - base) / base,
                  last - base <= 0.06 * base ? "met" : "not met");
    }
  }

  // What each stop of the tour keeps: `visits` visits of it, each from
  // another page, and the settled memory before and after; the drawer
  // (opened from the board) last.
  void growth_per_stop(int visits) {
    std::printf("memory kept by each stop over %d visits from another page (settled, before and after):\n", visits);
    double total = 0;
    for (std::size_t i = 0; i <= tour_->stops(); ++i) {
      const bool drawer = i == tour_->stops();
      const std::string name = drawer ? "the drawer and its tabs" : tour_->stop_name(i);
      const std::string other = name == "overview" ? "briefs" : "overview";
      double before = druvo::gui_testing::sum(druvo::gui_testing::settled_resident_mib(client_->pid()));
      for (int v = 0; v < visits; ++v) {
        check(tour_->open(drawer ? "tasks" : other));
        check(drawer ? tour_->open_and_close_drawer() : tour_->visit(i));
      }
      check(tour_->open(other));
      double after = druvo::gui_testing::sum(druvo::gui_testing::settled_resident_mib(client_->pid()));
      total += after - before;
      std::printf("  %-40s %+6.1f MiB  (%.1f MiB)\n", name.c_str(), after - before, after);
      std::fflush(stdout);
    }
    std::printf("  %-40s %+6.1f MiB\n", "all stops", total);
  }

  void idle_per_page() {
    Json state = page_->call("return [document.visibilityState, document.hasFocus()];");
    std::printf(
        "idle on every sidebar page, compositing %s (page visibility and focus %s), %lld s each; load average %s:\n",
        compositing_ ? "enabled" : "disabled", state.dump().c_str(), static_cast<long long>(kPageWindow.count()),
        druvo::gui_testing::load_average().c_str());
    double worst = 0, worst_still = 0;
    const char* only = std::getenv("BENCH_DAY_IDLE_PAGES");
    for (const auto& id : tour_->pages()) {
      if (only && *only && ("," + std::string(only) + ",").find("," + id + ",") == std::string::npos) continue;
      check(tour_->open(id));
      std::this_thread::sleep_for(kPageSettle);
      // The running animations by name, each with how many run, and the
      // pulses a script steps.
      Json running = page_->call(R"(const n = {};
          for (const a of document.getAnimations()) {
            if (a.playState === "running") n[a.animationName || "script"] = (n[a.animationName || "script"] || 0) + 1;
          }
          const stepped = document.querySelectorAll("[data-pulse-step]").length;
          if (stepped > 0) n["stepped pulse"] = stepped;
          return Object.entries(n).map(([name, count]) => count > 1 ? name + " x" + count : name).join(", ");)");
      auto share = druvo::gui_testing::processor_share(client_->pid(), kPageWindow);
      double total = druvo::gui_testing::sum(share);
      worst = std::max(worst, total);
      std::string animations = running.is_string() ? running.get<std::string>() : running.dump();
      std::printf("  %-14s %5.2f %% of one core (%s)%s%s\n", id.c_str(), total, by_name(share, "").c_str(),
                  animations.empty() ? "" : "; running: ", animations.c_str());
      double still = total;
      if (!animations.empty()) {
        // As the page rests its motion while nobody looks, and every animation.
        page_->call(R"(document.documentElement.setAttribute("data-motion", "paused");
            document.getAnimations().forEach((a) => a.pause()); return true;)");
        still = druvo::gui_testing::sum(druvo::gui_testing::processor_share(client_->pid(), kPageWindow));
        page_->call(R"(document.documentElement.removeAttribute("data-motion");
            document.getAnimations().forEach((a) => a.playState === "paused" && a.play()); return true;)");
        std::printf("  %-14s %5.2f %% of one core with those paused\n", "", still);
      }
      worst_still = std::max(worst_still, still);
      std::fflush(stdout);
    }
    std::printf(
        "idle, compositing %s: at most %.2f %% of one core, %.2f %% with the animations paused "
        "(goal under 2 %%: %s; load average now %s)\n",
        compositing_ ? "enabled" : "disabled", worst, worst_still, worst < 2 ? "met" : "not met",
        druvo::gui_testing::load_average().c_str());
  }

 private:
  std::string probe_name() const { return compositing_ ? "probe-composited.json" : "probe.json"; }
  fs::path log() const { return work_ / (compositing_ ? "client-composited.log" : "client.log"); }

  druvo::testing::TempHome home_;  // each client signs in afresh
  fs::path work_;
  bool compositing_;
  std::unique_ptr<druvo::gui_testing::Client> client_;
  std::unique_ptr<Page> page_;
  std::unique_ptr<PageTour> tour_;
};

}  // namespace

int main() {
  // Beside a test run, wait for its window tests to leave the fixed ports.
  auto fixed_ports = druvo::testing::hold_fixed_ports();
  const int port = DRUVO_DESKTOP_TEST_BACKEND_PORT;
  if (const int status = druvo::bench::cannot_run("bench_day", port)) return status;
  druvo::testing::TempDir work;
  druvo::gui_testing::DevBackend backend(work.path() / "backend.log", port);
  if (!backend.up()) fail("the dev back end did not start", work.path() / "backend.log");
  std::printf("load average (1, 5, 15 min) before: %s\n", druvo::gui_testing::load_average().c_str());
  if (int visits = env_number("BENCH_DAY_STOP_VISITS", 0); visits > 0) {
    Run plain(work.path(), false);
    plain.start();
    plain.switches(0, 0);
    plain.growth_per_stop(visits);
    return 0;
  }
  {
    Run plain(work.path(), false);
    plain.start();
    plain.switches(env_number("BENCH_DAY_SWITCHES", 1000), env_number("BENCH_DAY_IDLE_SECONDS", 120));
    plain.idle_per_page();
  }
  {
    Run composited(work.path(), true);
    composited.start();
    composited.idle_per_page();
  }
  std::printf("load average after: %s\n", druvo::gui_testing::load_average().c_str());
  return 0;
}
