/*
 * Finds each tool's program and then runs it with --version, turning the outcome into one JSON
 * record per tool. Most tools are looked up through the user's login shell; two first try fixed
 * places under the home folder and use the shell only when none of those exists. A missing program
 * gives "not installed", whereas a program that is found but can't report a version still counts
 * as installed. The probes run in parallel and share nothing but a result array, which is read
 * after every thread has been joined.
 */
#include "commands/tools/cli_detect.hpp"

#include <array>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "commands/tools/tool_home.hpp"
#include "core/unicode_text.hpp"
#include "platform/environment.hpp"
#include "platform/process.hpp"

namespace druvo::commands::cli {
namespace fs = std::filesystem;
namespace {

bool is_plain_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '/' || c == '_';
}

// Runs `argv` to its end within `limit`; none when it could not be started
// or had to be ended.
std::optional<platform::RunOutput> run_bounded(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
  platform::RunOptions o;
  o.timeout = limit;
  auto r = platform::run_capture(argv, o);
  // The exit code is left to the caller: the shell lookup insists on 0, while the version probes
  // use whatever was printed even if the program reported failure.
  if (!r || r->timed_out) return std::nullopt;
  return std::move(*r);
}

bool is_existing_regular_file(const fs::path& p) {
  std::error_code ec;
  // The error_code overload doesn't throw for file system errors; an unreadable or missing path
  // simply reads as false.
  return fs::is_regular_file(p, ec);
}

}  // namespace

Json to_json(const CliToolInfo& info) {
  Json j = Json::object();
  j["installed"] = info.installed;
  j["version"] = info.version ? Json(*info.version) : Json(nullptr);
  return j;
}

std::string shell_word(std::string_view name) {
  bool plain = true;
  for (char c : name) plain = plain && is_plain_word_char(c);
  if (plain) return std::string(name);
  std::string out = "'";
  for (char c : name) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and the quoting reopened: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out.push_back(c);
    }
  }
  out += "'";
  return out;
}

std::string which_script(std::string_view name) { return "which " + shell_word(name) + " 2>/dev/null"; }

std::optional<std::string> path_from_which(std::string_view bytes) {
  std::string path = text::trim_white_space(text::utf8_lossy(bytes));
  if (path.empty()) return std::nullopt;
  return path;
}

std::optional<std::string> strict_version(std::string_view bytes) {
  if (!text::is_valid_utf8(bytes)) return std::nullopt;
  return text::trim_white_space(bytes);
}

std::optional<std::string> fallback_version(std::string_view out, std::string_view err) {
  for (std::string_view stream : {out, err}) {
    std::string version = text::trim_white_space(text::utf8_lossy(stream));
    if (!version.empty()) return version;
  }
  return std::nullopt;
}

std::string login_shell() {
  auto shell = platform::env_get("SHELL");
  if (shell && text::is_valid_utf8(*shell)) return *shell;
  return "/bin/zsh";
}

CliToolInfo detect_cli_via_shell(std::string_view name, const ProbeLimits& limits) {
  // A login shell (-l) reads the user's profile, so programs on a PATH set up there are found even
  // if this process was started without it. Together with the version probe below, one tool can
  // take about 25 seconds at the default limits.
  auto found = run_bounded({login_shell(), "-l", "-c", which_script(name)}, limits.lookup);
  if (!found || found->exit_code != 0) return {};
  auto path = path_from_which(found->stdout_text);
  if (!path) return {};
  auto probe = run_bounded({*path, "--version"}, limits.version);
  return {true, probe ? strict_version(probe->stdout_text) : std::nullopt};
}

CliToolInfo detect_kimi(const fs::path& home, const ProbeLimits& limits) {
  for (const char* place : {".kimi-code/bin/kimi", ".local/bin/kimi", ".kimi/bin/kimi"}) {
    fs::path candidate = home / place;
    if (!is_existing_regular_file(candidate)) continue;
    auto probe = run_bounded({candidate.string(), "--version"}, limits.version);
    // The first existing file settles the answer. If it can't be run or times out, the later
    // places and the shell aren't tried, and the tool is reported as installed without a version.
    if (!probe) return {true, std::nullopt};
    return {true, fallback_version(probe->stdout_text, probe->stderr_text)};
  }
  return detect_cli_via_shell("kimi", limits);
}

CliToolInfo detect_superagent(const fs::path& home, const ProbeLimits& limits) {
  for (const char* place : {".druvo-superagent/bin/hermes", ".druvo-superagent/venv/bin/hermes", ".local/bin/hermes"}) {
    fs::path candidate = home / place;
    if (!path_exists(candidate)) continue;
    auto probe = run_bounded({candidate.string(), "--version"}, limits.version);
    return {true, probe ? strict_version(probe->stdout_text) : std::nullopt};
  }
  return detect_cli_via_shell("hermes", limits);
}

Json detect_all(const fs::path& home, const ProbeLimits& limits) {
  struct Tool {
    const char* key;
    std::function<CliToolInfo()> probe;
  };
  const std::array<Tool, 7> tools = {{
      {"claude", [&] { return detect_cli_via_shell("claude", limits); }},
      {"codex", [&] { return detect_cli_via_shell("codex", limits); }},
      {"opencode", [&] { return detect_cli_via_shell("opencode", limits); }},
      {"gemini", [&] { return detect_cli_via_shell("gemini", limits); }},
      {"grok", [&] { return detect_cli_via_shell("grok", limits); }},
      {"kimi", [&] { return detect_kimi(home, limits); }},
      {"superagent", [&] { return detect_superagent(home, limits); }},
  }};

  // A probe that fails inside counts as "not installed" for its tool only.
  std::array<CliToolInfo, 7> found{};
  auto run_one = [&](size_t i) {
    try {
      // Each call writes only its own element, so the threads need no lock. The catch-all matters
      // because an exception leaving a thread's function would end the whole process.
      found[i] = tools[i].probe();
    } catch (...) {
      found[i] = {};
    }
  };
  std::vector<std::thread> threads;
  // With the room set aside, adding a thread never has to grow the vector, so a system_error below
  // means the thread itself couldn't be started.
  threads.reserve(tools.size());
  std::vector<size_t> inline_probes;
  for (size_t i = 0; i < tools.size(); ++i) {
    try {
      threads.emplace_back(run_one, i);
    } catch (const std::system_error&) {
      inline_probes.push_back(i);  // no thread to be had: probe it here
    }
  }
  // Runs after all threads have been started, so the probes left over overlap with them instead of
  // delaying them.
  for (size_t i : inline_probes) run_one(i);
  // Must come before `found` is read and before this function returns, since the threads refer to
  // its local variables.
  for (auto& t : threads) t.join();

  Json result = Json::object();
  for (size_t i = 0; i < tools.size(); ++i) result[tools[i].key] = to_json(found[i]);
  return result;
}

}  // namespace druvo::commands::cli
