#pragma once
// Getting a coding tool working: its installer, and a terminal window in
// which its sign-in command runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"

namespace druvo::commands::cli {

// The installer of `tool` (exact, case-sensitive name) as an argument
// vector, or none when the tool has no installer here. Every address in
// them is a fixed https address of the tool's vendor.
std::optional<std::vector<std::string>> installer_for(std::string_view tool);

// Runs the tool's installer to its end: "Successfully installed <tool>",
// or "Unknown tool: …", "Failed to run installer: …", "Installation failed: <stderr>".
Result<std::string> install_tool(std::string_view tool);

// The one sign-in command accepted for `backend`, or none.
std::optional<std::string_view> expected_login_command(std::string_view backend);

struct TerminalLauncher {
  std::string name;               // the program, named in the answer
  std::vector<std::string> argv;  // the program and its arguments
};

// The terminals tried, in order, each running `command` and then waiting
// for Enter before its window closes.
std::vector<TerminalLauncher> terminal_launchers(std::string_view command);

// Checks `command` against the backend's own sign-in command byte for
// byte, then opens the first terminal that starts: "Opened <launcher> —
// running `<command>`", or one of the refusal texts.
Result<std::string> open_login_terminal(std::string_view backend, std::string_view command);

}  // namespace druvo::commands::cli
