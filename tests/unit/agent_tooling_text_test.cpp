// The pure text pieces of the agent tooling: UTF-8 decoding and trimming,
// version and path parsing, the install and sign-in tables, the Duvoviride
// version file, the Skyvern settings file and container state.
#include <gtest/gtest.h>

#include "commands/agents/skyvern.hpp"
#include "commands/agents/superagent.hpp"
#include "commands/tools/cli_detect.hpp"
#include "commands/tools/cli_setup.hpp"
#include "core/unicode_text.hpp"

namespace druvo::commands {
namespace {

// The UTF-8 bytes of U+FFFD, the replacement character expected wherever ill-formed input is
// decoded.
const std::string kFFFD = "\xEF\xBF\xBD";

// Bytes that begin a valid character but are cut short collapse into one replacement. E2 9C could
// still have become a three-byte character, so it gives one. ED may only be followed by 80 to 9F,
// so in ED A0 80 the sequence already fails at the second byte and all three bytes are replaced
// singly.
TEST(Utf8Text, LossyDecodingReplacesEachMaximalBadSequence) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain é ✓ 😀", "plain é ✓ 😀"},
      {"\xFF", kFFFD},
      {"a\xC3", "a" + kFFFD},  // cut off at the end
      {"\xE2\x9C", kFFFD},     // one truncated sequence, one replacement
      {"\xE2\x9Cx", kFFFD + "x"},
      {"\xC0\xAF", kFFFD + kFFFD},                          // overlong: two bad bytes
      {"\xED\xA0\x80", kFFFD + kFFFD + kFFFD},              // a surrogate
      {"\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD},  // beyond U+10FFFF
      {"\xF0\x9F\x98", kFFFD},
  };
  for (const auto& c : cases) EXPECT_EQ(text::utf8_lossy(c.in), c.out) << c.in;
}

TEST(Utf8Text, TrimsUnicodeWhiteSpaceAtBothEndsOnly) {
  EXPECT_EQ(text::trim_white_space(" \t1.2.3\r\n"), "1.2.3");
  EXPECT_EQ(text::trim_white_space("\xC2\xA0\xE3\x80\x80x y\xE2\x80\xA8"), "x y");  // NBSP, ideographic space, LS
  EXPECT_EQ(text::trim_white_space("a\nb\n"), "a\nb");
  EXPECT_EQ(text::trim_white_space(" \n "), "");
  EXPECT_EQ(text::trim_white_space("é"), "é");
  EXPECT_EQ(text::trim_white_space("\xE2\x80\x8B"
                                   "x"),
            "\xE2\x80\x8B"
            "x");                                             // zero-width space is no white space
  EXPECT_EQ(text::trim_white_space("\xE2\x05"), "\xE2\x05");  // ill-formed bytes are no white space
  // E2 80 is also how the line separator E2 80 A8 begins. The trimmer must see a whole character
  // before it removes anything, so the leading space goes and the cut-off bytes stay.
  EXPECT_EQ(text::trim_white_space(" \xE2\x80"), "\xE2\x80");
}

// The name becomes part of a shell line. Letters, digits and the marks - . / _ pass bare; a space,
// a quote, a dollar sign or a non-ASCII letter puts the whole name in single quotes.
TEST(CliDetectText, QuotesNamesForWhichOnlyWhenNeeded) {
  EXPECT_EQ(cli::which_script("claude"), "which claude 2>/dev/null");
  EXPECT_EQ(cli::which_script("a-b.c/d_e9"), "which a-b.c/d_e9 2>/dev/null");
  EXPECT_EQ(cli::which_script("my tool"), "which 'my tool' 2>/dev/null");
  // A single quote cannot be escaped inside single quotes, so the quoting closes, adds \' and
  // opens again: it's becomes 'it'\''s'.
  EXPECT_EQ(cli::which_script("it's"), "which 'it'\\''s' 2>/dev/null");
  EXPECT_EQ(cli::which_script("$(rm)"), "which '$(rm)' 2>/dev/null");
  EXPECT_EQ(cli::which_script("é"), "which 'é' 2>/dev/null");
}

TEST(CliDetectText, VersionAndPathReading) {
  EXPECT_EQ(cli::path_from_which("/usr/bin/claude\n"), "/usr/bin/claude");
  EXPECT_EQ(cli::path_from_which("/a\n/b\n"), "/a\n/b");  // both lines, taken as one path
  EXPECT_EQ(cli::path_from_which(" \n"), std::nullopt);
  EXPECT_EQ(cli::path_from_which("/x\xFF\n"), "/x" + kFFFD);

  // The strict reading trims the ends, keeps inner line breaks and accepts an empty text as a
  // version, but gives none as soon as the bytes are not valid UTF-8.
  EXPECT_EQ(cli::strict_version("2.0.1\r\n"), "2.0.1");
  EXPECT_EQ(cli::strict_version("codex 1\nbuild 7\n"), "codex 1\nbuild 7");
  EXPECT_EQ(cli::strict_version(""), "");
  // The literal is split because a hex escape takes in every hex digit that follows, so the 1
  // would otherwise become part of it.
  EXPECT_EQ(cli::strict_version("\xFF"
                                "1.0\n"),
            std::nullopt);

  // The fallback reading turns to the second text only when the first is blank, and gives none
  // when both are. Unlike the strict one it decodes bad bytes to replacements instead of refusing
  // them.
  EXPECT_EQ(cli::fallback_version("1.0\n", "warn"), "1.0");
  EXPECT_EQ(cli::fallback_version(" \n", "kimi 0.9\n"), "kimi 0.9");
  EXPECT_EQ(cli::fallback_version("", ""), std::nullopt);
  EXPECT_EQ(cli::fallback_version("\xFF"
                                  "1.0",
                                  ""),
            kFFFD + "1.0");
}

TEST(CliSetupTables, InstallersExistOnlyForTheFiveToolsAndUseHttpsAddresses) {
  EXPECT_EQ(cli::installer_for("claude"),
            (std::vector<std::string>{"npm", "install", "-g", "@anthropic-ai/claude-code"}));
  EXPECT_EQ(cli::installer_for("codex"), (std::vector<std::string>{"npm", "install", "-g", "@openai/codex"}));
  auto go = cli::installer_for("opencode");
  // An ASSERT, since the lines below dereference the optional.
  ASSERT_TRUE(go);
  EXPECT_EQ((*go)[0], "go");
  EXPECT_EQ((*go)[1], "install");
  EXPECT_TRUE((*go)[2].ends_with("@latest"));
  for (const char* tool : {"grok", "kimi"}) {
    auto sh = cli::installer_for(tool);
    ASSERT_TRUE(sh) << tool;
    ASSERT_EQ(sh->size(), 3u);
    EXPECT_EQ((*sh)[0], "sh");
    EXPECT_EQ((*sh)[1], "-c");
    // The options are checked as one run of text, so their order counts as well. '=https' holds
    // curl to that protocol even across the redirects that -L follows, and --tlsv1.2 sets the
    // lowest TLS version.
    EXPECT_NE((*sh)[2].find("curl --proto '=https' --tlsv1.2 -fsSL https://"), std::string::npos) << (*sh)[2];
    EXPECT_NE((*sh)[2].find("| bash"), std::string::npos);
  }
  // The lookup is exact: another case or a trailing space finds nothing. gemini has a sign-in
  // command in the next test but no installer here.
  for (const char* unknown : {"gemini", "superagent", "Claude", "", "claude "}) {
    EXPECT_EQ(cli::installer_for(unknown), std::nullopt) << unknown;
  }
}

TEST(CliSetupTables, SignInCommandsAndTerminalsInOrder) {
  EXPECT_EQ(cli::expected_login_command("claude"), "claude auth login");
  EXPECT_EQ(cli::expected_login_command("codex"), "codex auth login");
  EXPECT_EQ(cli::expected_login_command("gemini"), "gemini auth login");
  EXPECT_EQ(cli::expected_login_command("grok"), "grok");
  EXPECT_EQ(cli::expected_login_command("kimi"), "kimi");
  // The reverse of gemini: opencode can be installed but has no sign-in command.
  EXPECT_EQ(cli::expected_login_command("opencode"), std::nullopt);
  EXPECT_EQ(cli::expected_login_command("Claude"), std::nullopt);

  auto launchers = cli::terminal_launchers("grok");
  std::vector<std::string> names;
  for (const auto& l : launchers) names.push_back(l.name);
  // The order is part of the contract, and the last check of this test relies on gnome-terminal
  // being at index 1.
  EXPECT_EQ(names, (std::vector<std::string>{"x-terminal-emulator", "gnome-terminal", "konsole", "xterm"}));
  for (const auto& l : launchers) {
    ASSERT_EQ(l.argv.size(), 5u);
    EXPECT_EQ(l.argv[0], l.name);
    EXPECT_EQ(l.argv[2], "sh");
    // The semicolon lets the rest of the script run whatever exit code the sign-in command ends
    // with.
    EXPECT_TRUE(l.argv[4].starts_with("grok ; ")) << l.argv[4];
  }
  EXPECT_EQ(launchers[1].argv[1], "--");  // gnome-terminal's way of taking a command
}

// The key must stand at the first column in exactly this case, and the first such line decides:
// 2.1.0 wins over the later 3.0.0. Unicode white space around the value is dropped. A key with
// nothing after it gives an empty version, which differs from having none.
TEST(SuperagentVersionFile, FirstMatchingLineAtTheVeryStart) {
  struct Case {
    std::string bytes;
    std::optional<std::string> version;
  } cases[] = {
      {"channel=stable\nupstream_tag=  2.1.0 \r\nupstream_tag=3.0.0\n", "2.1.0"},
      {" upstream_tag=1.0.0\n", std::nullopt},
      {"upstream_tag=", ""},
      {"upstream_tag=4.2", "4.2"},
      {"Upstream_tag=1\n", std::nullopt},
      {"upstream_tag=\xC2\xA0"
       "5\xE3\x80\x80\n",
       "5"},
      {"upstream_tag=1\xFF\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(superagent::parse_installed_version(c.bytes), c.version) << c.bytes;
}

TEST(SkyvernSettingsFile, ParseTable) {
  struct Case {
    std::string text;
    std::optional<std::uint16_t> port;
    // Whether a key that is not blank is expected to be found; the key's text itself is not
    // compared.
    bool key;
  } cases[] = {
      {"", std::nullopt, false},
      {"SKYVERN_PORT=8000\nSKYVERN_API_KEY=abc\n", 8000, true},
      {"SKYVERN_PORT=08000", 8000, false},
      {"SKYVERN_PORT=+65535", 65535, false},
      {"SKYVERN_PORT=\"8000\"", std::nullopt, false},
      {"SKYVERN_PORT=70000", std::nullopt, false},
      {"SKYVERN_PORT=8000 # web", std::nullopt, false},
      {"SKYVERN_PORT=", std::nullopt, false},
      {"SKYVERN_PORT=-1", std::nullopt, false},
      {"SKYVERN_PORT=8000\nSKYVERN_PORT=x\n", std::nullopt, false},  // the last line decides
      {"SKYVERN_PORT=x\nSKYVERN_PORT=9000\n", 9000, false},
      {"  SKYVERN_PORT  =  8100  \r\n", 8100, false},
      {"export SKYVERN_PORT=8000", std::nullopt, false},
      {"skyvern_port=8000", std::nullopt, false},
      {"# SKYVERN_PORT=8000\n   # x\n\nSKYVERN_PORT 8000\n", std::nullopt, false},
      {"SKYVERN_API_KEY=   \n", std::nullopt, false},
      {"SKYVERN_API_KEY=\"\"", std::nullopt, true},
      {"SKYVERN_API_KEY=k\nSKYVERN_API_KEY=\n", std::nullopt, false},
      {"SKYVERN_API_KEY=a=b", std::nullopt, true},
  };
  // Quotes are not stripped, which cuts both ways: a quoted 8000 is no number and so no port,
  // while a pair of quotes alone counts as an API key. A leading zero or plus sign is accepted,
  // but 70000 is beyond the 65535 that 16 bits hold. A later unusable line also wipes out an
  // earlier good one.
  for (const auto& c : cases) {
    auto s = skyvern::parse_skyvern_env(c.text);
    EXPECT_EQ(s.port, c.port) << c.text;
    EXPECT_EQ(s.has_api_key, c.key) << c.text;
  }
  // Port 0 is still a port and gets an address; only an absent port yields null.
  EXPECT_EQ(skyvern::endpoint_of({8000, false}), "http://localhost:8000");
  EXPECT_EQ(skyvern::endpoint_of({0, false}), "http://localhost:0");
  EXPECT_TRUE(skyvern::endpoint_of({}).is_null());
}

TEST(SkyvernDocker, SearchPathAndContainerState) {
  // The inherited PATH sits between the fixed folders, which are searched first, and the system
  // folders.
  EXPECT_EQ(skyvern::docker_search_path("/home/u", std::string("/x:/y")),
            "/opt/homebrew/bin:/usr/local/bin:/home/u/.docker/bin:/Applications/Docker.app/Contents/Resources/bin:"
            "/opt/homebrew/sbin:/x:/y:/usr/bin:/bin:/usr/sbin:/sbin");
  // Without a PATH the two parts join directly. An empty entry between them would make a shell
  // search the current folder.
  EXPECT_EQ(skyvern::docker_search_path("/h", std::nullopt),
            "/opt/homebrew/bin:/usr/local/bin:/h/.docker/bin:/Applications/Docker.app/Contents/Resources/bin:"
            "/opt/homebrew/sbin:/usr/bin:/bin:/usr/sbin:/sbin");

  using State = std::pair<bool, bool>;
  // The first value tells whether the first line holds any text, the second whether that text
  // reads running, whatever its case and surrounding blanks. An empty first line therefore gives
  // false twice, even with running on the next.
  EXPECT_EQ(skyvern::container_state_from("Running\r\n"), State(true, true));
  EXPECT_EQ(skyvern::container_state_from("  running  "), State(true, true));
  EXPECT_EQ(skyvern::container_state_from("exited\nrunning\n"), State(true, false));  // only the first line counts
  EXPECT_EQ(skyvern::container_state_from(""), State(false, false));
  EXPECT_EQ(skyvern::container_state_from("\nrunning\n"), State(false, false));
  EXPECT_EQ(skyvern::container_state_from("runn\xFFing"), State(true, false));
}

}  // namespace
}  // namespace druvo::commands
