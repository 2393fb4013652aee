#pragma once
// Whether the coding tools are signed in, read from each tool's own
// credential files under the home folder. Only the yes/no answer leaves
// this module; no credential is kept or logged.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace druvo::executor_app {

struct CliAuthStatus {
  bool claude = false;
  bool codex = false;
  bool gemini = false;
};

// Folders that override the default places (the tools' own variables):
// CLAUDE_CONFIG_DIR for ~/.claude, CODEX_HOME for ~/.codex.
struct CliAuthFolders {
  std::optional<std::filesystem::path> claude_config_dir;
  std::optional<std::filesystem::path> codex_home;
};

// Signed in means:
//   claude: <claude dir>/.credentials.json holds claudeAiOauth with a
//           non-empty accessToken or refreshToken, or ~/.claude.json holds a
//           non-empty primaryApiKey;
//   codex:  <codex home>/auth.json holds a non-empty OPENAI_API_KEY, or
//           tokens with a non-empty access_token or refresh_token;
//   gemini: ~/.gemini/oauth_creds.json holds a non-empty access_token or
//           refresh_token.
CliAuthStatus read_cli_auth(const std::filesystem::path& home, const CliAuthFolders& folders);

}  // namespace druvo::executor_app
