#include "gui/page_tour.hpp"

#include <thread>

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

std::string PageTour::open_and_close_drawer() {
  return outcome(page_.call(std::string(kUntil) + R"(
      const drawer = () => document.querySelector('[data-testid="board-open-task"]');
      const card = () => document.querySelector('[data-testid="task-card"]');
      const listed = await until(card, "no task card");
      if (listed !== true) return listed;
      card().click();
      const opened = await until(() => drawer()?.getAttribute("data-tab"), "the drawer did not open");
      if (opened !== true) return opened;
      drawer().querySelector('button[aria-label="Close"]').click();
      return await until(() => !drawer(), "the drawer did not close");)"));
}

std::string PageTour::step() {
  ++steps_;
  if (steps_ % 10 == 0) {
    std::string failed = open("tasks");
    return failed.empty() ? open_and_close_drawer() : "tasks: " + failed;
  }
  const std::string& id = pages_[next_++ % pages_.size()];
  std::string failed = open(id);
  return failed.empty() ? failed : id + ": " + failed;
}

std::map<std::string, double> resident_mib(int root) {
  std::map<std::string, double> by_name;
  for (const auto& [pid, info] : testing::process_tree(root, testing::read_processes())) {
    by_name[info.name] += static_cast<double>(info.rss_kib) / 1024;
  }
  return by_name;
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
