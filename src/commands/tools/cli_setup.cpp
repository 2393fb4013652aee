#include "commands/tools/cli_setup.hpp"

#include <array>
#include <utility>

#include "core/unicode_text.hpp"
#include "platform/child_release.hpp"
#include "platform/process.hpp"

namespace druvo::commands::cli {
namespace {

// Vendor install scripts. The script is fetched over https only (redirects
// included) and run only once it has arrived whole: a failed or cut-off
// download ends the installer with curl's error instead of running a part
// of the script, or nothing, and calling that a success.
std::string vendor_script_installer(std::string_view url) {
  return "script=\"$(curl --proto '=https' --tlsv1.2 -fsSL " + std::string(url) +
         ")\" && printf '%s\\n' \"$script\" | bash";
}

constexpr std::string_view kOpenCodeModule = "github.com/opencode-ai/opencode";
constexpr std::string_view kGrokInstallScript = "https://x.ai/cli/install.sh";
constexpr std::string_view kKimiInstallScript = "https://code.kimi.com/kimi-code/install.sh";

struct LoginCommand {
  std::string_view backend;
  std::string_view command;
};

constexpr std::array<LoginCommand, 5> kLoginCommands = {{
    {"claude", "claude auth login"},
    {"codex", "codex auth login"},
    {"gemini", "gemini auth login"},
    {"grok", "grok"},
    {"kimi", "kimi"},
}};

}  // namespace

std::optional<std::vector<std::string>> installer_for(std::string_view tool) {
  if (tool == "claude") return std::vector<std::string>{"npm", "install", "-g", "@anthropic-ai/claude-code"};
  if (tool == "codex") return std::vector<std::string>{"npm", "install", "-g", "@openai/codex"};
  if (tool == "opencode") return std::vector<std::string>{"go", "install", std::string(kOpenCodeModule) + "@latest"};
  if (tool == "grok") return std::vector<std::string>{"sh", "-c", vendor_script_installer(kGrokInstallScript)};
  if (tool == "kimi") return std::vector<std::string>{"sh", "-c", vendor_script_installer(kKimiInstallScript)};
  return std::nullopt;
}

Result<std::string> install_tool(std::string_view tool) {
  auto argv = installer_for(tool);
  if (!argv) return make_error(ErrorCode::argument, "Unknown tool: " + std::string(tool));
  // Installs take as long as their downloads do; no time limit here.
  auto run = platform::run_capture(*argv, {});
  if (!run) return with_context("Failed to run installer: ", std::move(run).take_error());
  if (run->exit_code != 0)
    return make_error(ErrorCode::platform, "Installation failed: " + text::utf8_lossy(run->stderr_text));
  return "Successfully installed " + std::string(tool);
}

std::optional<std::string_view> expected_login_command(std::string_view backend) {
  for (const auto& entry : kLoginCommands) {
    if (entry.backend == backend) return entry.command;
  }
  return std::nullopt;
}

std::vector<TerminalLauncher> terminal_launchers(std::string_view command) {
  // What "; pause" is to a Windows console: the window stays open until
  // the user has read the outcome.
  std::string script = std::string(command) + " ; printf '\\nPress Enter to close this window. '; read -r _";
  auto launcher = [&](const char* program, const char* run_flag) {
    return TerminalLauncher{program, {program, run_flag, "sh", "-c", script}};
  };
  return {launcher("x-terminal-emulator", "-e"), launcher("gnome-terminal", "--"), launcher("konsole", "-e"),
          launcher("xterm", "-e")};
}

Result<std::string> open_login_terminal(std::string_view backend, std::string_view command) {
  auto expected = expected_login_command(backend);
  if (!expected) return make_error(ErrorCode::argument, "Unknown backend: " + std::string(backend));
  if (command != *expected) {
    return make_error(ErrorCode::refused, "Refusing to run command — expected `" + std::string(*expected) + "`, got `" +
                                              std::string(command) + "`");
  }
  // From here on only the fixed command of the table reaches a terminal.
  for (auto& launcher : terminal_launchers(*expected)) {
    platform::SpawnOptions o;
    o.argv = std::move(launcher.argv);
    o.in = platform::Stream::inherit();
    o.out = platform::Stream::inherit();
    o.err = platform::Stream::inherit();
    auto child = platform::spawn(o);
    if (!child) continue;
    platform::release_child(std::move(*child));
    return "Opened " + launcher.name + " — running `" + std::string(command) + "`";
  }
  return make_error(ErrorCode::not_found, "No terminal found (tried wt/powershell/cmd). Falling back to clipboard.");
}

}  // namespace druvo::commands::cli
