// bench_scripts: the pages where scripts work hardest, timed in the window.
// The signed-in client (the end-to-end test's program: the real user
// interface against the local dev back end) is run in pairs: once as built
// and once with the engine's scripts interpreted (JSC_useBaselineJIT=0 in
// its environment), the order alternating from pair to pair. Each run
// times, inside the page:
// - a stored Ask-AI thread of 1,000 messages, from the press on its row
//   until its last message is drawn;
// - a task's Code tab with a changed file of 5,000 lines, from the press on
//   the tab until the file's lines show their colours (a new change set
//   each time), and a new change set of 5,000 lines pushed by the back end
//   while the tab shows until its lines show theirs;
// - the same task's chat of 1,000 messages, from the press on its tab until
//   its last message is drawn;
// - on the board with 2,000 tasks, a status change written to the back end
//   until the card has left the Todo column and the In Progress column
//   counts one more.
// Each run's figure is the median of its samples (the first of each kind is
// a warm-up, not counted); printed are the runs' min, median and max as
// built and interpreted, and the same of the pairs' ratios.
// BENCH_SCRIPTS_PAIRS (default 4) sets the pairs, BENCH_SCRIPTS_SAMPLES
// (default 3) the samples of each kind in a run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../support/timing.hpp"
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
using druvo::gui_testing::DevBackend;
using druvo::gui_testing::Page;
using druvo::gui_testing::PageTour;

constexpr const char* kTask = "Redesign the pricing page";  // on its card
constexpr const char* kTaskTitle = "[Web] Redesign the pricing page";
constexpr int kCodeLines = 5000;
constexpr int kMessages = 1000;
constexpr int kBoardTasks = 2000;
const std::set<std::string> kBoardStates = {"backlog", "todo", "in_progress", "testing", "review", "done"};

int env_number(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

[[noreturn]] void fail(const std::string& what, const fs::path& log) { druvo::bench::fail("bench_scripts", what, log); }

// Helpers put before every timed step's body: until(test, what) polls at
// every frame and answers the time it held, or throws `what` after 50 s;
// shown(t0, test, what) answers the milliseconds from t0 until it held.
constexpr const char* kPageHelpers = R"(
const until = (test, what) => new Promise((resolve, reject) => {
  const end = performance.now() + 50000;
  const poll = () => {
    if (test()) return resolve(performance.now());
    if (performance.now() > end) return reject(new Error(what));
    requestAnimationFrame(poll);
  };
  poll();
});
const shown = async (t0, test, what) => (await until(test, what)) - t0;
const drawer = () => document.querySelector('[data-testid="board-open-task"]');
const tab = (name) => [...(drawer()?.querySelectorAll('[role="tablist"][aria-label="Task views"] [role="tab"]') ?? [])]
  .find((b) => b.textContent === name);
// The drawer's tab `name`, pressed until it shows: the drawer picks a tab
// of its own once the task's logs are in.
const choose = (name) => until(() => {
  if (drawer()?.getAttribute("data-tab") !== name.toLowerCase()) tab(name)?.click();
  return drawer()?.getAttribute("data-tab") === name.toLowerCase();
}, "the tab " + name + " did not show");
)";

// A file of `lines` lines with a block comment every tenth line; `mark` is
// written into each comment, so a pushed file's colours can be told apart.
std::string code_file(int lines, const std::string& mark) {
  std::string out;
  for (int i = 1; i <= lines; ++i) {
    if (i % 10 == 1) out += "/* " + mark + " block " + std::to_string(i);
    else if (i % 10 == 2) out += "   still a comment */";
    else out += "const v" + std::to_string(i) + " = " + std::to_string(i) + "; // line " + std::to_string(i);
    if (i < lines) out += "\n";
  }
  return out;
}

Json git_changes(const Json& task, const std::string& mark, long long at) {
  return {{"organizationId", task["organizationId"]},
          {"taskId", task["_id"]},
          {"agentId", "kavi"},
          {"type", "git_changes"},
          {"content", "1 file changed"},
          {"timestamp", at},
          {"metadata",
           {{"branch", "feature/long"},
            {"commitHash", "b16f11e"},
            {"baseBranch", "main"},
            {"totalAdditions", kCodeLines},
            {"totalDeletions", 0},
            {"files", Json::array({{{"path", "src/long.ts"},
                                    {"status", "A"},
                                    {"additions", kCodeLines},
                                    {"deletions", 0},
                                    {"newContent", code_file(kCodeLines, mark)}}})}}}};
}

long long now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

Json rows(DevBackend& backend, const std::string& table) {
  Json r = backend.get("/__control/rows?table=" + table);
  return r.is_array() ? r : Json::array();
}

Json row_where(DevBackend& backend, const std::string& table, const std::string& field, const std::string& value) {
  for (const auto& r : rows(backend, table))
    if (r.value(field, "") == value) return r;
  return nullptr;
}

// The back end as each run starts: the seeded data with the task's long
// change set, its long chat and a long Ask-AI thread.
void seed(DevBackend& backend, const fs::path& log) {
  if (!backend.post("/__control/reset", Json::object())) fail("the back end did not reset", log);
  Json task = row_where(backend, "tasks", "title", kTaskTitle);
  Json olivia = row_where(backend, "users", "email", "olivia@northwind.test");
  if (task.is_null() || olivia.is_null()) fail("the seeded task or person is missing", log);
  bool ok = backend.post("/__control/seed",
                         {{"table", "agentLogs"}, {"docs", Json::array({git_changes(task, "seeded", now_ms())})}});
  Json messages = Json::array();
  for (int i = 0; i < kMessages; ++i) {
    std::string n = std::to_string(i);
    messages.push_back(i % 2 == 0
                           ? Json{{"role", "user"}, {"content", "Question " + n + ": how did week " + n + " go?"}}
                           : Json{{"role", "assistant"},
                                  {"content", "## Answer " + n +
                                                  "\n- Orders **up** 4%\n- Refunds steady\n\n| Channel | Orders "
                                                  "|\n|---|---|\n| Web | " +
                                                  n + " |\n\n```ts\nconst week = " + n + ";\n```"}});
  }
  ok = ok && backend.post("/__control/seed", {{"table", "conversations"},
                                              {"docs", Json::array({Json{{"organizationId", olivia["organizationId"]},
                                                                         {"userId", olivia["_id"]},
                                                                         {"title", "Thread of 1000"},
                                                                         {"messages", messages},
                                                                         {"updatedAt", 1}}})}});
  int held = 0;
  for (const auto& m : rows(backend, "taskMessages")) held += m.value("taskId", "") == task["_id"].get<std::string>();
  const long long start = now_ms() - 60'000LL * kMessages;
  Json chat = Json::array();
  for (int i = held; i < kMessages; ++i) {
    std::string n = std::to_string(i);
    Json m = {{"organizationId", task["organizationId"]}, {"taskId", task["_id"]}, {"timestamp", start + i * 60'000LL}};
    if (i % 10 == 9) m.update({{"fromAgentId", "system"}, {"content", "Note " + n}, {"isSystemMessage", true}});
    else if (i % 2 == 0) m.update({{"fromAgentId", "human"}, {"content", "Message " + n + " from a person"}});
    else m.update({{"fromAgentId", "kavi"}, {"content", "### Message " + n + "\n- a point\n\n```sh\nnpm test\n```"}});
    chat.push_back(std::move(m));
    if (chat.size() == 500 || i == kMessages - 1) {
      ok = ok && backend.post("/__control/seed", {{"table", "taskMessages"}, {"docs", chat}});
      chat = Json::array();
    }
  }
  if (!ok) fail("seeding the long change set and chats failed", log);
}

struct Figures {
  std::map<std::string, double> ms;  // by measure, the run's median
};

class Run {
 public:
  Run(const fs::path& work, const fs::path& program, DevBackend& backend, bool interpreted, int samples)
      : work_(work), program_(program), backend_(backend), interpreted_(interpreted), samples_(samples) {}

  Figures measure() {
    seed(backend_, log());
    start();
    Figures f;
    check(tour_->open("ask"));
    f.ms["Ask AI, 1,000 messages"] = median_of(&Run::ask_thread);
    check(tour_->open("tasks"));
    step("until(() => [...document.querySelectorAll('[data-testid=\"task-card\"]')].some((c) => c.innerText.includes(" +
             Json(kTask).dump() + ")), 'no task card');",
         "the task's card");
    step("[...document.querySelectorAll('[data-testid=\"task-card\"]')].find((c) => c.innerText.includes(" +
             Json(kTask).dump() +
             ")).click(); await until(() => tab('Preview') && tab('Code') && tab('Chat'), 'the drawer has no Preview, "
             "Code or Chat tab'); return true;",
         "the drawer");
    f.ms["Code tab colours, 5,000 lines"] = median_of(&Run::code_tab);
    f.ms["5,000-line push recoloured"] = median_of(&Run::code_push);
    f.ms["task chat, 1,000 messages"] = median_of(&Run::task_chat);
    step("drawer().querySelector('button[aria-label=\"Close\"]').click(); await until(() => !drawer(), 'still open');",
         "closing the drawer");
    fill_board();
    f.ms["board push, 2,000 tasks"] = median_of(&Run::board_push);
    client_.reset();
    return f;
  }

 private:
  void start() {
    auto env = druvo::platform::env_all();
    env["DRUVO_TEST_PROBE_FILE"] = (work_ / probe_name()).string();
    fs::remove(work_ / probe_name());  // an earlier run's names a port gone
    if (interpreted_) env["JSC_useBaselineJIT"] = "0";
    else env.erase("JSC_useBaselineJIT");
    client_ = std::make_unique<druvo::gui_testing::Client>(env, log(), program_);
    if (!client_->error().empty()) fail("the client did not start: " + client_->error(), log());
    page_ = std::make_unique<Page>(work_ / probe_name());
    if (!page_->connect(60s)) fail("the client's page port never opened", log());
    // Interpreted, on a busy machine, the sign-in form can take longer
    // than signing in waits for it.
    if (!page_->wait_for(R"(document.querySelector('input[placeholder="Email address"]'))", 120s) ||
        !page_->sign_in("olivia@northwind.test"))
      fail("signing in failed", log());
    if (!page_->wait_for(R"(document.querySelector('[data-testid="sidebar"]'))", 60s)) fail("never signed in", log());
    tour_ = std::make_unique<PageTour>(*page_);
    if (!tour_->read_pages()) fail("the sidebar lists no pages", log());
  }

  void check(const std::string& failed) {
    if (!failed.empty()) fail(failed, log());
  }

  // Runs `body` (with the helpers) in the page; answers its value, or
  // ends the benchmark saying what `what` was.
  Json step(const std::string& body, const std::string& what) {
    Json v = page_->call(std::string(kPageHelpers) + body);
    if (v.is_object() && v.contains("error")) {
      Json shows = page_->call(
          "const d = document.querySelector('[data-testid=\"board-open-task\"]'); return (d ? 'drawer, tab ' + "
          "d.getAttribute('data-tab') + ': ' + d.innerText : document.body.innerText).slice(0, 800);");
      fail(what + ": " + v["error"].dump() + "\nthe page shows: " + shows.dump(), log());
    }
    return v;
  }

  double timed(const std::string& body, const std::string& what) {
    Json v = step(body, what);
    if (!v.is_number()) fail(what + " answered " + v.dump(), log());
    return v.get<double>();
  }

  double median_of(double (Run::*sample)()) {
    (this->*sample)();  // warm-up: code, grammars and fonts loaded
    std::vector<double> v;
    for (int i = 0; i < samples_; ++i) v.push_back((this->*sample)());
    return druvo::bench::median(v);
  }

  // From a new chat, the press on the thread's row in the conversations list.
  double ask_thread() {
    return timed(R"(
      const row = () => [...document.querySelectorAll('[data-testid="thread-row"]')].find((r) => r.innerText.includes("Thread of 1000"));
      const list = async () => {
        if (!row()) document.querySelector('button[aria-label="Show conversations"]')?.click();
        await until(row, "no thread row");
      };
      await list();
      [...document.querySelectorAll("button")].find((b) => b.textContent.includes("New chat"))?.click();
      await until(() => document.querySelector('[data-testid="ask-welcome"]'), "no new chat");
      await list();
      const t0 = performance.now();
      row().click();
      return await shown(t0, () => document.querySelector('[data-testid="chat-thread"] [data-rows="1000"] [data-row-index="999"]'), "the thread's last message");)",
                 "the Ask-AI thread");
  }

  // Another tab first, so the next press mounts the measured one afresh.
  static std::string press_after_details(const std::string& name) {
    return "await choose('Details'); const t0 = performance.now(); await choose('" + name + "');";
  }

  // A new change set each time, written while another tab shows (so no
  // colours are kept from before), then the press on the Code tab.
  double code_tab() {
    const std::string mark = "open" + std::to_string(++pushes_);
    Json task = row_where(backend_, "tasks", "title", kTaskTitle);
    step("await choose('Details'); return true;", "the Details tab");
    if (!backend_.post("/__control/seed",
                       {{"table", "agentLogs"}, {"docs", Json::array({git_changes(task, mark, now_ms())})}}))
      fail("the change set was refused", log());
    std::this_thread::sleep_for(1s);  // its push reaches the page
    return timed(press_after_details("Code") + R"(
      return await shown(t0, () => document.querySelector('[data-testid="git-changes"] [data-testid="code-pane-Modified"] [data-line="1"] .token.comment')?.textContent.includes()" +
                     Json(mark).dump() + R"(), "the file's colours");)",
                 "the Code tab");
  }

  double code_push() {
    const std::string mark = "push" + std::to_string(++pushes_);
    Json task = row_where(backend_, "tasks", "title", kTaskTitle);
    step(
        "await choose('Code'); await until(() => document.querySelector('[data-testid=\"code-pane-Modified\"] "
        "[data-line=\"1\"] .token.comment'), 'the Code tab'); window.__benchSeen = undefined;"
        "until(() => document.querySelector('[data-testid=\"code-pane-Modified\"] [data-line=\"1\"] "
        ".token.comment')?.textContent.includes(" +
            Json(mark).dump() + ")).then(() => (window.__benchSeen = Date.now()), () => (window.__benchSeen = 0));" +
            "return true;",
        "watching the Code tab");
    const long long t0 = now_ms();
    if (!backend_.post("/__control/seed",
                       {{"table", "agentLogs"}, {"docs", Json::array({git_changes(task, mark, t0)})}}))
      fail("the pushed change set was refused", log());
    return seen_since(t0, "the pushed file's colours");
  }

  double task_chat() {
    return timed(press_after_details("Chat") + R"(
      return await shown(t0, () => document.querySelector('[aria-label="Task chat"] [data-rows="1000"] [data-row-index="999"]'), "the chat's last message");)",
                 "the task chat");
  }

  // Milliseconds from `t0` (the wall clock) until the page noted what it watched.
  double seen_since(long long t0, const std::string& what) {
    if (!page_->wait_for("window.__benchSeen !== undefined", 70s)) fail(what + " never showed", log());
    Json seen = page_->call("return window.__benchSeen;");
    if (!seen.is_number() || seen.get<double>() == 0) fail(what + " never showed", log());
    return seen.get<double>() - static_cast<double>(t0);
  }

  // The board with 2,000 tasks, shown with every column's count.
  void fill_board() {
    int total = static_cast<int>(rows(backend_, "tasks").size());
    if (total < kBoardTasks && !backend_.post("/__control/seed-tasks", {{"count", kBoardTasks - total}}))
      fail("seeding the board's tasks failed", log());
    int cards = 0;
    for (const auto& t : rows(backend_, "tasks")) {
      cards += kBoardStates.count(t.value("status", "")) > 0;
      if (t.value("status", "") == "todo") todo_.insert(t.value("_id", ""));
    }
    check(tour_->open("overview"));
    check(tour_->open("tasks"));
    step(
        "await until(() => { let n = 0; for (const c of document.querySelectorAll('section[data-testid^=\"column-\"] "
        "[data-testid=\"column-count\"]')) n += Number(c.textContent); return n === " +
            std::to_string(cards) + "; }, 'the columns never counted every task'); return true;",
        "the board of 2,000 tasks");
  }

  double board_push() {
    Json drawn = step(R"(
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      return [...document.querySelectorAll('[data-testid="column-todo"] [data-testid="task-card"]')].map((n) => n.dataset.taskId);)",
                      "the Todo column's cards");
    std::string id;
    for (const auto& d : drawn)
      if (d.is_string() && todo_.count(d.get<std::string>())) {
        id = d.get<std::string>();
        break;
      }
    if (id.empty()) fail("no card in state todo drawn in the Todo column", log());
    todo_.erase(id);
    step(R"(
      const count = () => Number(document.querySelector('[data-testid="column-in_progress"] [data-testid="column-count"]')?.textContent);
      const before = count();
      window.__benchSeen = undefined;
      until(() => !document.querySelector('[data-testid="column-todo"] [data-task-id=)" +
             Json(id).dump() + R"(]') && count() === before + 1)
        .then(() => (window.__benchSeen = Date.now()), () => (window.__benchSeen = 0));
      return true;)",
         "watching the board");
    const long long t0 = now_ms();
    if (!backend_.post("/__control/patch", {{"table", "tasks"}, {"id", id}, {"fields", {{"status", "in_progress"}}}}))
      fail("the status change was refused", log());
    return seen_since(t0, "the moved card");
  }

  std::string probe_name() const { return interpreted_ ? "probe-interpreted.json" : "probe.json"; }
  fs::path log() const { return work_ / (interpreted_ ? "client-interpreted.log" : "client.log"); }

  druvo::testing::TempHome home_;  // each run signs in afresh
  fs::path work_;
  fs::path program_;
  DevBackend& backend_;
  bool interpreted_;
  int samples_;
  int pushes_ = 0;
  std::set<std::string> todo_;
  std::unique_ptr<druvo::gui_testing::Client> client_;
  std::unique_ptr<Page> page_;
  std::unique_ptr<PageTour> tour_;
};

std::string spread(std::vector<double> v, const char* format) {
  std::sort(v.begin(), v.end());
  char out[96];
  std::snprintf(out, sizeof out, format, v.front(), druvo::bench::median(v), v.back());
  return out;
}

}  // namespace

int main() {
  // Beside a test run, wait for its window tests to leave the fixed ports.
  auto fixed_ports = druvo::testing::hold_fixed_ports();
  const int port = DRUVO_DESKTOP_TEST_BACKEND_PORT;
  if (const int status = druvo::bench::cannot_run("bench_scripts", port)) return status;
  druvo::testing::TempDir work;
  DevBackend backend(work.path() / "backend.log", port);
  if (!backend.up()) fail("the dev back end did not start", work.path() / "backend.log");
  const int pairs = std::max(1, env_number("BENCH_SCRIPTS_PAIRS", 4));
  const int samples = std::max(1, env_number("BENCH_SCRIPTS_SAMPLES", 3));
  std::printf("load average (1, 5, 15 min) before: %s\n", druvo::gui_testing::load_average().c_str());
  // Every run starts the same copy of the program.
  const fs::path program = druvo::gui_testing::program_with_executor(work.path() / "app");
  std::map<std::string, std::vector<double>> built, interpreted, ratio;
  for (int p = 0; p < pairs; ++p) {
    std::map<bool, Figures> pair;
    for (bool interp : p % 2 == 0 ? std::vector<bool>{false, true} : std::vector<bool>{true, false}) {
      pair[interp] = Run(work.path(), program, backend, interp, samples).measure();
      std::printf("pair %d, %s:", p + 1, interp ? "interpreted" : "as built");
      for (const auto& [name, ms] : pair[interp].ms) std::printf("  %s %.0f ms;", name.c_str(), ms);
      std::printf("\n");
      std::fflush(stdout);
    }
    for (const auto& [name, ms] : pair[false].ms) {
      built[name].push_back(ms);
      interpreted[name].push_back(pair[true].ms[name]);
      ratio[name].push_back(pair[true].ms[name] / ms);
    }
  }
  std::printf("\n%d pairs, each run's median of %d samples (min, median, max of the runs):\n", pairs, samples);
  std::printf("| measure | as built | JSC_useBaselineJIT=0 | interpreted / as built |\n|---|---:|---:|---:|\n");
  for (const auto& [name, ms] : built)
    std::printf("| %s | %s | %s | %s |\n", name.c_str(), spread(ms, "%.0f–%.0f–%.0f ms").c_str(),
                spread(interpreted[name], "%.0f–%.0f–%.0f ms").c_str(), spread(ratio[name], "%.2f–%.2f–%.2f").c_str());
  std::printf("load average after: %s\n", druvo::gui_testing::load_average().c_str());
  return 0;
}
