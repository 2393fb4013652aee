/*
 * Looks in each tool's JSON files for a few keys that hold non-empty strings. read_json and member
 * give JSON null for whatever is absent or malformed, and has_text takes a non-object as false, so
 * the lookups chain without checks between them. A failure at one step therefore reads as not
 * signed in rather than as an error.
 */
#include "cli_auth.hpp"

#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/json_limits.hpp"

namespace druvo::executor_app {
namespace fs = std::filesystem;
namespace {

nlohmann::json read_json(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream s;
  s << in.rdbuf();
  auto parsed = json_limits::parse_bounded<nlohmann::json>(s.str());
  return parsed.is_discarded() ? nlohmann::json(nullptr) : parsed;
}

// Whether `obj` holds one of `keys` as a non-empty string.
bool has_text(const nlohmann::json& obj, std::initializer_list<const char*> keys) {
  if (!obj.is_object()) return false;
  for (const char* key : keys) {
    auto it = obj.find(key);
    if (it != obj.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) return true;
  }
  return false;
}

nlohmann::json member(const nlohmann::json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nlohmann::json(nullptr) : *it;
}

}  // namespace

CliAuthStatus read_cli_auth(const fs::path& home, const CliAuthFolders& folders) {
  CliAuthStatus status;
  // The override moves only .credentials.json; .claude.json is looked up directly under home
  // either way.
  fs::path claude_dir = folders.claude_config_dir.value_or(home / ".claude");
  status.claude =
      has_text(member(read_json(claude_dir / ".credentials.json"), "claudeAiOauth"), {"accessToken", "refreshToken"}) ||
      has_text(read_json(home / ".claude.json"), {"primaryApiKey"});

  // Kept in a variable because both the top-level key and the nested tokens come from this one
  // file.
  auto codex = read_json(folders.codex_home.value_or(home / ".codex") / "auth.json");
  status.codex =
      has_text(codex, {"OPENAI_API_KEY"}) || has_text(member(codex, "tokens"), {"access_token", "refresh_token"});

  status.gemini = has_text(read_json(home / ".gemini" / "oauth_creds.json"), {"access_token", "refresh_token"});
  return status;
}

}  // namespace druvo::executor_app
