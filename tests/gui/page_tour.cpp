#include "gui/page_tour.hpp"

#include <algorithm>
#include <thread>
#include <vector>

#include "core/json.hpp"
#include "support/process_tree.hpp"
#include "support/temp_home.hpp"

namespace druvo::gui_testing {
namespace {

// `until(test, what)`: polls the expression `test` in the page every 20 ms
// and answers true once it holds, or the text `what` after 20 s.
constexpr const char* kUntil = R"JS(
    const until = async (test, what) => {
      const end = Date.now() + 20000;
      while (!test()) {
        if (Date.now() > end) return what;
        await new Promise((r) => setTimeout(r, 20));
      }
      return true;
    };
  )JS";

std::string outcome(const Json& answer) { return answer == Json(true) ? std::string() : answer.dump(); }

// The task whose drawer the tour opens: in review, with its log, what the
// agent made (a page in its Preview), its fields and a chat.
constexpr const char* kDrawerTask = "Redesign the pricing page";

}  // namespace

bool PageTour::read_pages() {
  Json ids = page_.call(
      R"(return [...document.querySelectorAll('[data-testid="sidebar"] [data-sidebar-item]')].map((b) => b.getAttribute("data-sidebar-item"));)");
  pages_.clear();
  if (ids.is_array()) {
    for (const auto& id : ids) pages_.push_back(id.get<std::string>());
  }
  return !pages_.empty();
}

std::string PageTour::open(const std::string& id) {
  return outcome(page_.call(std::string(kUntil) + "const item = document.querySelector(" +
                            Json("[data-testid=\"sidebar\"] [data-sidebar-item=\"" + id + "\"]").dump() + R"();
      if (!item) return "no sidebar entry";
      item.click();
      return await until(() => {
        const shown = document.querySelectorAll('[data-testid="page-area"] > [data-page]');
        // Faded in: the leaving page and the fades hold no class of their own.
        return item.getAttribute("aria-current") === "page" && shown.length === 1 && shown[0].childElementCount > 0 &&
          !shown[0].matches(".druvo-page-leave, .druvo-page-enter") &&
          !shown[0].querySelector('[data-testid="page-placeholder"], [aria-label="Loading"]');
      }, "did not show within 20 s");)"));
}

std::string PageTour::open_section(const std::string& label) {
  return outcome(page_.call(std::string(kUntil) + "const label = " + Json(label).dump() + R"(;
      const button = [...document.querySelectorAll('nav[aria-label="Settings sections"] button')].find((b) => b.textContent === label);
      if (!button) return "no settings section " + label;
      button.click();
      return await until(() => {
        const panel = document.querySelector(".settings-content");
        return button.getAttribute("aria-current") === "page" && panel && panel.childElementCount > 0 &&
          !panel.querySelector(':scope > .settings-muted, [aria-label="Loading"]');
      }, "section " + label + " did not show within 20 s");)"));
}

std::string PageTour::open_and_close_drawer() {
  return outcome(page_.call(std::string(kUntil) + "const title = " + Json(kDrawerTask).dump() + R"(;
      const drawer = () => document.querySelector('[data-testid="board-open-task"]');
      const card = () => [...document.querySelectorAll('[data-testid="task-card"]')].find((c) => c.innerText.includes(title));
      const listed = await until(card, "no task card " + title);
      if (listed !== true) return listed;
      card().click();
      const opened = await until(() => drawer()?.getAttribute("data-tab"), "the drawer did not open");
      if (opened !== true) return opened;
      // The drawer picks its tab once the task's logs are in (this task's
      // add the Preview); choose after that. Each tab once, pressed again
      // while another shows; its label is its name in lower case.
      const tabs = () => [...drawer().querySelectorAll('[role="tablist"][aria-label="Task views"] [role="tab"]')];
      const settled = await until(() => tabs().some((b) => b.textContent === "Preview"), "the drawer shows no Preview tab");
      if (settled !== true) return settled;
      for (const tab of tabs().map((b) => b.textContent)) {
        const name = tab.toLowerCase();
        const shown = await until(() => {
          if (drawer()?.getAttribute("data-tab") !== name) tabs().find((b) => b.textContent === tab)?.click();
          const body = drawer()?.querySelector(".drawer-body");
          return drawer()?.getAttribute("data-tab") === name && body && body.childElementCount > 0 &&
            !body.querySelector('[aria-label="Loading"], [aria-busy="true"]');
        }, "the drawer's " + tab + " tab did not show");
        if (shown !== true) return shown;
      }
      drawer().querySelector('button[aria-label="Close"]').click();
      return await until(() => !drawer(), "the drawer did not close");)"));
}

std::string PageTour::visit(const Stop& stop) {
  // A section is opened on the settings page, which the drawer's visit may
  // have left; a click on the page already shown changes nothing.
  std::string failed = stop.section ? open("settings") : open(stop.name);
  if (failed.empty() && stop.section) failed = open_section(stop.name);
  return failed.empty() ? failed : (stop.section ? "settings section " : "") + stop.name + ": " + failed;
}

std::string PageTour::warm_round() {
  stops_.clear();
  for (const auto& id : pages_) {
    stops_.push_back({false, id});
    if (std::string failed = visit(stops_.back()); !failed.empty()) return failed;
    if (id != "settings") continue;
    Json labels = page_.call(
        R"(return [...document.querySelectorAll('nav[aria-label="Settings sections"] button')].map((b) => b.textContent);)");
    if (!labels.is_array() || labels.empty()) return "the settings page lists no sections";
    for (const auto& label : labels) {
      stops_.push_back({true, label.get<std::string>()});
      if (std::string failed = visit(stops_.back()); !failed.empty()) return failed;
    }
  }
  std::string failed = open("tasks");
  if (!failed.empty()) return "tasks: " + failed;
  return open_and_close_drawer();
}

std::string PageTour::step() {
  ++steps_;
  if (steps_ % 10 == 0) {
    std::string failed = open("tasks");
    return failed.empty() ? open_and_close_drawer() : "tasks: " + failed;
  }
  return visit(stops_[next_++ % stops_.size()]);
}

std::map<std::string, double> resident_mib(int root) {
  std::map<std::string, double> by_name;
  for (const auto& [pid, info] : testing::process_tree(root, testing::read_processes())) {
    by_name[info.name] += static_cast<double>(info.rss_kib) / 1024;
  }
  return by_name;
}

std::map<std::string, double> settled_resident_mib(int root) {
  using namespace std::chrono_literals;
  constexpr auto kEvery = 500ms;
  constexpr std::size_t kSteady = 7;  // readings, the first and last 3 s apart
  const auto give_up = std::chrono::steady_clock::now() + 30s;
  std::vector<double> totals;
  auto now = resident_mib(root);
  totals.push_back(sum(now));
  while (std::chrono::steady_clock::now() < give_up) {
    if (totals.size() >= kSteady) {
      auto [low, high] = std::minmax_element(totals.end() - kSteady, totals.end());
      if (*high - *low < 1.0) break;
    }
    std::this_thread::sleep_for(kEvery);
    now = resident_mib(root);
    totals.push_back(sum(now));
  }
  return now;
}

double sum(const std::map<std::string, double>& by_name) {
  double total = 0;
  for (const auto& [name, value] : by_name) total += value;
  return total;
}

std::map<std::string, double> processor_share(int root, std::chrono::milliseconds window) {
  auto before = testing::process_tree(root, testing::read_processes());
  auto started = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(window);
  auto after = testing::process_tree(root, testing::read_processes());
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::map<std::string, double> share;
  for (const auto& [pid, info] : after) {
    auto was = before.find(pid);
    double used = info.cpu_seconds - (was == before.end() ? 0 : was->second.cpu_seconds);
    share[info.name] += 100 * used / seconds;
  }
  return share;
}

std::string load_average() {
  std::string text = testing::read_file("/proc/loadavg");
  auto cut = text.find(' ', text.find(' ', text.find(' ') + 1) + 1);
  return cut == std::string::npos ? text : text.substr(0, cut);
}

}  // namespace druvo::gui_testing
