// Coding-tool detection against fake tools: a fake login shell in SHELL
// whose `which` looks only in a temporary folder of fake programs.
#include <gtest/gtest.h>

#include "support/timing.hpp"

#include "app_state.hpp"
#include "commands/tools/cli_detect.hpp"
#include "dispatch/dispatcher.hpp"
#include "support/fake_tools.hpp"

namespace druvo::commands::cli {
namespace {
using namespace std::chrono_literals;
using druvo::testing::FakeBin;
using druvo::testing::ScopedEnv;
using druvo::testing::TempHome;
using druvo::testing::write_script;

const std::string kFFFD = "\xEF\xBF\xBD";

// A login shell that runs its script with only `tools` on PATH, and a
// `which` that looks there. `extra` runs first (to make the shell slow or hang).
struct FakeShell {
  FakeBin shell_dir;
  FakeBin tools;
  std::optional<ScopedEnv> shell_env;

  explicit FakeShell(const std::string& extra = "") {
    tools.add("which", "[ -x \"" + tools.dir() + "/$1\" ] && { echo \"" + tools.dir() + "/$1\"; exit 0; }; exit 1");
    auto sh = shell_dir.add("login-sh", "[ \"$1\" = -l ] && [ \"$2\" = -c ] || exit 99\n" + extra + "\nPATH=\"" +
                                            tools.dir() + "\" exec /bin/sh -c \"$3\"");
    shell_env.emplace("SHELL", sh.string());
  }
  void tool(const std::string& name, const std::string& body) const { tools.add(name, body); }
};

Json info(bool installed, std::optional<std::string> version) {
  return to_json(CliToolInfo{installed, std::move(version)});
}

TEST(CliDetect, InstalledAndMissingToolsWithTheirVersionsAsPrinted) {
  TempHome home;
  FakeShell shell;
  shell.tool("claude", "printf '2.0.1 (Claude Code)\\r\\n'");
  shell.tool("codex", "printf '\\377codex\\n'");                             // not UTF-8: no version
  shell.tool("opencode", "echo 'opencode 0.1'; echo 'commit abc'; exit 3");  // lines kept, exit code ignored
  shell.tool("gemini", "echo 'gemini 1.0' >&2");                             // nothing on standard output: ""
  AppState state;
  auto r = run_command(*find_command("cli_detect"), Payload{}, state);
  ASSERT_TRUE(r.ok()) << r.error();
  Json expected = Json::object();
  expected["claude"] = info(true, "2.0.1 (Claude Code)");
  expected["codex"] = info(true, std::nullopt);
  expected["opencode"] = info(true, "opencode 0.1\ncommit abc");
  expected["gemini"] = info(true, "");
  expected["grok"] = info(false, std::nullopt);
  expected["kimi"] = info(false, std::nullopt);
  expected["superagent"] = info(false, std::nullopt);
  EXPECT_EQ(r->dump(), expected.dump());  // keys in their order
}

TEST(CliDetect, KimiAndHermesAtTheirFixedPlaces) {
  TempHome home;
  FakeShell shell;
  shell.tool("kimi", "echo shell-kimi");
  // A folder called kimi does not count; the next place is tried.
  std::filesystem::create_directories(home.path() / ".kimi-code/bin/kimi");
  write_script(home.path() / ".local/bin/kimi", "echo 'kimi 0.9' >&2");
  // A folder called hermes counts as installed, without a version.
  std::filesystem::create_directories(home.path() / ".druvo-superagent/bin/hermes");
  ProbeLimits limits;
  EXPECT_EQ(to_json(detect_kimi(home.path(), limits)), info(true, "kimi 0.9"));
  EXPECT_EQ(to_json(detect_superagent(home.path(), limits)), info(true, std::nullopt));

  std::filesystem::remove_all(home.path() / ".druvo-superagent");
  write_script(home.path() / ".local/bin/hermes", "printf 'hermes 1.2\\n'");
  EXPECT_EQ(to_json(detect_superagent(home.path(), limits)), info(true, "hermes 1.2"));
  write_script(home.path() / ".local/bin/kimi", "printf 'k\\377\\n'");
  EXPECT_EQ(to_json(detect_kimi(home.path(), limits)), info(true, "k" + kFFFD));
  write_script(home.path() / ".local/bin/kimi", "exit 0");
  EXPECT_EQ(to_json(detect_kimi(home.path(), limits)), info(true, std::nullopt));

  // Nothing at the fixed places: the login shell is asked.
  std::filesystem::remove_all(home.path() / ".local");
  EXPECT_EQ(to_json(detect_kimi(home.path(), limits)), info(true, "shell-kimi"));
  EXPECT_EQ(to_json(detect_superagent(home.path(), limits)), info(false, std::nullopt));
}

TEST(CliDetect, WhichOutputThatIsNoProgramIsInstalledWithoutVersion) {
  FakeShell shell;
  shell.tools.add("which", "echo 'claude: aliased to npx claude'");
  EXPECT_EQ(to_json(detect_cli_via_shell("claude", {})), info(true, std::nullopt));
  shell.tools.add("which", "echo; exit 0");
  EXPECT_EQ(to_json(detect_cli_via_shell("claude", {})), info(false, std::nullopt));
}

TEST(CliDetect, NoUsableLoginShellFindsOnlyTheFixedPlaces) {
  TempHome home;
  write_script(home.path() / ".kimi/bin/kimi", "echo 0.3");
  for (const std::optional<std::string>& shell :
       {std::optional<std::string>("/nonexistent/shell"), std::optional<std::string>("/bin/sh\xFF")}) {
    ScopedEnv env("SHELL", shell);
    Json r = detect_all(home.path(), {});
    for (const char* key : {"claude", "codex", "opencode", "gemini", "grok", "superagent"}) {
      EXPECT_EQ(r[key], info(false, std::nullopt)) << key;
    }
    EXPECT_EQ(r["kimi"], info(true, "0.3"));
  }
}

TEST(CliDetect, SevenSlowProbesTakeAboutTheTimeOfOne) {
  TempHome home;
  FakeShell shell("/bin/sleep 0.5");
  for (const char* tool : {"claude", "codex", "opencode", "gemini", "grok", "kimi", "hermes"}) {
    shell.tool(tool, "/bin/sleep 0.5; echo 1.0");
  }
  auto t0 = std::chrono::steady_clock::now();
  Json r = detect_all(home.path(), {});
  auto took = std::chrono::steady_clock::now() - t0;
  for (const char* key : {"claude", "codex", "opencode", "gemini", "grok", "kimi", "superagent"}) {
    EXPECT_EQ(r[key], info(true, "1.0")) << key;
  }
  DRUVO_EXPECT_WITHIN(took, 5s) << "seven probes of one second each ran one after another";
}

TEST(CliDetect, AHangingShellOrToolIsEndedAndDetectionAnswers) {
  TempHome home;
  FakeShell shell("case \"$3\" in *codex*) exec /bin/sleep 60;; esac");
  shell.tool("claude", "echo 1.0");
  shell.tool("gemini", "exec /bin/sleep 60");
  auto t0 = std::chrono::steady_clock::now();
  Json r = detect_all(home.path(), ProbeLimits{2000ms, 2000ms});
  DRUVO_EXPECT_WITHIN(std::chrono::steady_clock::now() - t0, 6s);
  EXPECT_EQ(r["claude"], info(true, "1.0"));
  EXPECT_EQ(r["codex"], info(false, std::nullopt));  // the shell did not answer in time
  EXPECT_EQ(r["gemini"], info(true, std::nullopt));  // found, but no version in time
}

}  // namespace
}  // namespace druvo::commands::cli
