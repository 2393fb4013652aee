#include "backends.hpp"

#include <utility>

#include "platform/process.hpp"

namespace druvo::executor_app {

std::vector<std::string> available_backends(std::string_view path_list) {
  // Program name → backend id. Claude Code runs as the "cli" backend; the
  // Hermes agent is the "superagent" backend.
  static const std::pair<const char*, const char*> kTools[] = {
      {"claude", "cli"}, {"codex", "codex"}, {"opencode", "opencode"}, {"gemini", "gemini"},
      {"grok", "grok"},  {"kimi", "kimi"},   {"hermes", "superagent"},
  };
  std::vector<std::string> out;
  for (const auto& [program, id] : kTools) {
    if (platform::find_program(program, path_list)) out.emplace_back(id);
  }
  return out;
}

}  // namespace druvo::executor_app
