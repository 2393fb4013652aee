// Installing and signing in coding tools, with fake installers and fake
// terminals on a temporary PATH.
#include <gtest/gtest.h>

#include "app_state.hpp"
#include "commands/tools/cli_setup.hpp"
#include "dispatch/dispatcher.hpp"
#include "support/fake_tools.hpp"

namespace druvo::commands::cli {
namespace {
using druvo::testing::eventually;
using druvo::testing::FakeBin;
using druvo::testing::read_lines;
using druvo::testing::ScopedEnv;

// Each call gets a new AppState, so calls in one test share nothing but PATH and the files on
// disk.
CommandResult invoke(const char* name, Json args) {
  AppState state;
  Payload p;
  p.value = std::move(args);
  return run_command(*find_command(name), p, state);
}

// The "(ok) " prefix keeps an unexpected success from matching an expected error text, and shows
// its value in the failure message.
std::string error_of(const CommandResult& r) { return r.ok() ? "(ok) " + r->dump() : r.error(); }

TEST(CliInstall, RunsTheInstallerAndReportsItsOutcome) {
  FakeBin bin;
  ScopedEnv path("PATH", bin.dir());
  // Writes a warning to standard error but exits 0: the exit code decides success, not the
  // presence of error output.
  bin.add("npm", "printf '%s\\n' \"$@\" > \"" + bin.dir() + "/npm.args\"; echo 'npm WARN deprecated' >&2; echo done");
  auto ok = invoke("cli_install", {{"tool", "claude"}});
  ASSERT_TRUE(ok.ok()) << ok.error();
  EXPECT_EQ(*ok, "Successfully installed claude");
  EXPECT_EQ(read_lines(bin.path() / "npm.args"),
            (std::vector<std::string>{"install", "-g", "@anthropic-ai/claude-code"}));

  // The error text must come back exactly as printed, with its inner spaces and last newline, and
  // without the "out" from standard output.
  bin.add("npm", "echo out; printf 'first line\\n  second line  \\n' >&2; exit 1");
  EXPECT_EQ(error_of(invoke("cli_install", {{"tool", "codex"}})), "Installation failed: first line\n  second line  \n");
  // With nothing on standard error the message ends after the colon; standard output does not fill
  // in for it.
  bin.add("npm", "echo only-stdout; exit 2");
  EXPECT_EQ(error_of(invoke("cli_install", {{"tool", "codex"}})), "Installation failed: ");

  // No go on PATH: the installer cannot be started.
  std::string missing = error_of(invoke("cli_install", {{"tool", "opencode"}}));
  // Only the start and the system's own error text are checked, so the wording between them may
  // change.
  EXPECT_TRUE(missing.starts_with("Failed to run installer: ")) << missing;
  EXPECT_NE(missing.find("No such file or directory"), std::string::npos) << missing;
}

TEST(CliInstall, UnknownToolsStartNothing) {
  FakeBin bin;
  ScopedEnv path("PATH", bin.dir());
  // Any run of npm would leave the file "ran", which the check after the loop looks for.
  bin.add("npm", "touch \"" + bin.dir() + "/ran\"");
  for (const char* tool : {"gemini", "superagent", "Claude", ""}) {
    EXPECT_EQ(error_of(invoke("cli_install", {{"tool", tool}})), "Unknown tool: " + std::string(tool));
  }
  EXPECT_FALSE(std::filesystem::exists(bin.path() / "ran"));
  EXPECT_EQ(error_of(invoke("cli_install", Json::object())),
            "invalid args `tool` for command `cli_install`: command cli_install missing required key tool");
}

TEST(CliInstall, AVendorScriptRunsOnlyWhenItsDownloadSucceeded) {
  FakeBin bin;
  // The fake folder comes first so that its curl wins; the system folders follow because the
  // downloaded script needs the real touch.
  ScopedEnv path("PATH", bin.dir() + ":/usr/bin:/bin");
  std::string marker = bin.dir() + "/installed";
  // What this curl prints is itself a script, so the marker file appears only if the downloaded
  // text was really run.
  bin.add("curl", "printf '%s\\n' \"$@\" > \"" + bin.dir() + "/curl.args\"; echo 'touch " + marker + "'");
  auto ok = invoke("cli_install", {{"tool", "grok"}});
  ASSERT_TRUE(ok.ok()) << ok.error();
  EXPECT_EQ(*ok, "Successfully installed grok");
  EXPECT_TRUE(std::filesystem::exists(marker));
  auto args = read_lines(bin.path() / "curl.args");
  ASSERT_FALSE(args.empty());
  EXPECT_TRUE(args.back().starts_with("https://")) << args.back();

  // The marker left by the grok install must go first, or the last check could not tell whether
  // the kimi script ran.
  std::filesystem::remove(marker);
  // Prints a complete, runnable script and then fails. Piping curl straight into a shell would run
  // it and create the marker; the exit code has to be looked at first.
  bin.add("curl", "echo 'touch " + marker + "'; echo 'curl: (56) Recv failure' >&2; exit 56");
  EXPECT_EQ(error_of(invoke("cli_install", {{"tool", "kimi"}})), "Installation failed: curl: (56) Recv failure\n");
  EXPECT_FALSE(std::filesystem::exists(marker)) << "a failed download was run";
}

// Fake terminals that record their arguments, one file each.
struct FakeTerminals {
  FakeBin bin;
  ScopedEnv path{"PATH", bin.dir()};
  void add(const std::string& name) const {
    // The arguments go to a .tmp file that is then renamed, so args_of can't read a half-written
    // list. mv needs its full path because PATH holds only the fakes.
    bin.add(name, "printf '%s\\n' \"$@\" > \"" + bin.dir() + "/" + name + ".args.tmp\"; /bin/mv \"" + bin.dir() + "/" +
                      name + ".args.tmp\" \"" + bin.dir() + "/" + name + ".args\"");
  }
  // Waits, since the terminal may still be starting when cli_login returns. A terminal that never
  // ran gives an empty list, so check the size before indexing.
  std::vector<std::string> args_of(const std::string& name) const {
    auto file = bin.path() / (name + ".args");
    if (!eventually([&] { return std::filesystem::exists(file); })) return {};
    return read_lines(file);
  }
  // Looks once, without waiting. For the "not run" checks after a successful login, call it after
  // args_of has seen the chosen terminal's file.
  bool ran(const std::string& name) const { return std::filesystem::exists(bin.path() / (name + ".args")); }
};

TEST(CliLogin, OpensTheFirstTerminalThatStarts) {
  FakeTerminals t;
  // xterm is added first, yet konsole must win: the order of preference is the command's own, not
  // the order in which the fakes were made.
  t.add("xterm");
  t.add("konsole");
  auto r = invoke("cli_login", {{"backend", "claude"}, {"command", "claude auth login"}});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*r, "Opened konsole — running `claude auth login`");
  auto args = t.args_of("konsole");
  ASSERT_GE(args.size(), 4u);
  EXPECT_EQ(args[0], "-e");
  EXPECT_EQ(args[1], "sh");
  EXPECT_EQ(args[2], "-c");
  // The whole line is one argument to sh -c. The printf and read after the command hold the window
  // open, so the user can read the result before it closes.
  EXPECT_EQ(args[3], "claude auth login ; printf '\\nPress Enter to close this window. '; read -r _");
  EXPECT_FALSE(t.ran("xterm"));

  // Goes ahead of konsole as soon as it exists, so the choice is made anew on each login.
  t.add("x-terminal-emulator");
  r = invoke("cli_login", {{"backend", "kimi"}, {"command", "kimi"}});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*r, "Opened x-terminal-emulator — running `kimi`");
  EXPECT_EQ(t.args_of("x-terminal-emulator").at(0), "-e");

  // With both preferred terminals gone, the xterm added at the start is the one left to open.
  std::filesystem::remove(t.bin.path() / "x-terminal-emulator");
  std::filesystem::remove(t.bin.path() / "konsole");
  r = invoke("cli_login", {{"backend", "grok"}, {"command", "grok"}});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*r, "Opened xterm — running `grok`");
}

TEST(CliLogin, ALauncherThatFailsAfterStartingStillCounts) {
  FakeTerminals t;
  // Leaves its file and then exits 1. Starting is what counts, so xterm must not be tried as well,
  // which would open a second window.
  t.bin.add("gnome-terminal",
            "cd \"" + t.bin.dir() + "\" && echo started > g.tmp && /bin/mv g.tmp gnome-terminal.args; exit 1");
  t.add("xterm");
  auto r = invoke("cli_login", {{"backend", "gemini"}, {"command", "gemini auth login"}});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*r, "Opened gnome-terminal — running `gemini auth login`");
  EXPECT_EQ(t.args_of("gnome-terminal"), std::vector<std::string>{"started"});
  EXPECT_FALSE(t.ran("xterm"));
}

TEST(CliLogin, RefusesAnythingButTheBackendsOwnCommand) {
  FakeTerminals t;
  t.add("xterm");
  // The command must equal the backend's own text exactly: a trailing space, another backend's
  // command, added shell text and a different case are each refused. The last two rows fail
  // earlier, on the backend's name, even though "claude auth login" is a valid command for
  // "claude".
  struct Case {
    const char* backend;
    const char* command;
    std::string error;
  } cases[] = {
      {"claude", "claude auth login ",
       "Refusing to run command — expected `claude auth login`, got `claude auth login `"},
      {"gemini", "claude auth login",
       "Refusing to run command — expected `gemini auth login`, got `claude auth login`"},
      {"grok", "grok; rm -rf ~", "Refusing to run command — expected `grok`, got `grok; rm -rf ~`"},
      {"kimi", "Kimi", "Refusing to run command — expected `kimi`, got `Kimi`"},
      {"opencode", "opencode auth login", "Unknown backend: opencode"},
      {"Claude", "claude auth login", "Unknown backend: Claude"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(error_of(invoke("cli_login", {{"backend", c.backend}, {"command", c.command}})), c.error);
  }
  EXPECT_FALSE(t.ran("xterm"));
}

TEST(CliLogin, NoTerminalFallsBackToTheClipboardText) {
  // No fake is added, so PATH has no terminal at all; the command itself is the right one for
  // codex, so the error comes from the search and not from the check before it.
  FakeTerminals t;
  EXPECT_EQ(error_of(invoke("cli_login", {{"backend", "codex"}, {"command", "codex auth login"}})),
            "No terminal found (tried wt/powershell/cmd). Falling back to clipboard.");
}

}  // namespace
}  // namespace druvo::commands::cli
