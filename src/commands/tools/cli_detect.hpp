#pragma once
// Which coding command-line tools are installed, and the version each
// reports. Seven probes run at once, each on its own thread; every program
// they start is bounded by a time limit, so detection always answers.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.hpp"

namespace druvo::commands::cli {

struct CliToolInfo {
  bool installed = false;
  std::optional<std::string> version;
};

// {installed, version}, in that order.
Json to_json(const CliToolInfo& info);

struct ProbeLimits {
  // The login shell's `which`: a shell that exceeds it finds nothing.
  std::chrono::milliseconds lookup{15000};
  // `<tool> --version`: a tool that exceeds it has no version.
  std::chrono::milliseconds version{10000};
};

// --- pure pieces ---

// `name` as a word for the shell: unchanged when it holds only ASCII
// letters, digits, "-", ".", "/" and "_", else single-quoted.
std::string shell_word(std::string_view name);
// The script the login shell runs: "which <name> 2>/dev/null".
std::string which_script(std::string_view name);
// What `which` printed, as the program's path: decoded lossily and
// trimmed; none when that leaves nothing.
std::optional<std::string> path_from_which(std::string_view stdout_bytes);
// A version as most tools report it: standard output, trimmed, when it is
// valid UTF-8 ("" possible); else none.
std::optional<std::string> strict_version(std::string_view stdout_bytes);
// Kimi Code's version: standard output, else standard error, each decoded
// lossily and trimmed; none when both are empty.
std::optional<std::string> fallback_version(std::string_view stdout_bytes, std::string_view stderr_bytes);

// --- probes ---

// SHELL when it is set and valid UTF-8, else "/bin/zsh".
std::string login_shell();

CliToolInfo detect_cli_via_shell(std::string_view name, const ProbeLimits& limits);
CliToolInfo detect_kimi(const std::filesystem::path& home, const ProbeLimits& limits);
CliToolInfo detect_superagent(const std::filesystem::path& home, const ProbeLimits& limits);

// The answer of cli_detect: one record per tool under the keys claude,
// codex, opencode, gemini, grok, kimi, superagent, in that order.
Json detect_all(const std::filesystem::path& home, const ProbeLimits& limits);

}  // namespace druvo::commands::cli
