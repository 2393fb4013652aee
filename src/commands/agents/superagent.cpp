// superagent_status.
#include "commands/agents/superagent.hpp"

#include "commands/agents/handlers.hpp"
#include "commands/tools/tool_home.hpp"
#include "core/unicode_text.hpp"

namespace druvo::commands {
namespace superagent {
namespace fs = std::filesystem;

fs::path superagent_root_dir(const fs::path& home) { return home / ".druvo-superagent"; }
fs::path hermes_binary_path(const fs::path& home) { return superagent_root_dir(home) / "bin" / "hermes"; }
// This marker lies inside the install folder and goes when that folder is deleted; the in-progress
// marker lies under .druvo and outlasts it, so the checks below look at both.
fs::path install_incomplete_marker(const fs::path& home) { return superagent_root_dir(home) / ".install-incomplete"; }
fs::path install_in_progress_marker(const fs::path& home) { return home / ".druvo" / "superagent-install-in-progress"; }

std::optional<std::string> parse_installed_version(std::string_view bytes) {
  // The whole text is checked before the search, so one bad byte after the version line still
  // yields no version.
  if (!text::is_valid_utf8(bytes)) return std::nullopt;
  constexpr std::string_view kPrefix = "upstream_tag=";
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    std::string_view line = bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (line.ends_with('\r') && end != std::string_view::npos) line.remove_suffix(1);
    // For "a=1\nupstream_tag= v2\r\n" the first pass finds end at 3 and moves start to 4; the
    // second drops the \r and returns "v2". A tag with nothing after it gives an empty string, not
    // none.
    if (line.starts_with(kPrefix)) return text::trim_white_space(line.substr(kPrefix.size()));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return std::nullopt;
}

bool superagent_is_installed(const fs::path& home) {
  return path_exists(hermes_binary_path(home)) && !path_exists(install_in_progress_marker(home)) &&
         !path_exists(install_incomplete_marker(home));
}

bool superagent_install_incomplete(const fs::path& home) {
  // Either marker is enough, with or without the binary. With no binary and no marker, this and
  // superagent_is_installed are both false.
  return path_exists(install_in_progress_marker(home)) || path_exists(install_incomplete_marker(home));
}

std::optional<std::string> read_installed_version(const fs::path& home) {
  auto bytes = read_whole_file(superagent_root_dir(home) / ".installed-version");
  if (!bytes) return std::nullopt;
  return parse_installed_version(*bytes);
}

Json status_record(const fs::path& home) {
  bool installed = superagent_is_installed(home);
  Json version = nullptr, binary = nullptr;
  if (installed) {
    // An installed copy whose version file is missing or has no tag line keeps the null version;
    // its binary path is still filled in.
    if (auto v = read_installed_version(home)) version = *v;
    binary = path_text(hermes_binary_path(home));
  }
  Json j = Json::object();
  j["installed"] = installed;
  j["version"] = version;
  j["install_path"] = path_text(superagent_root_dir(home));
  j["binary_path"] = binary;
  j["supported_os"] = false;
  j["install_incomplete"] = superagent_install_incomplete(home);
  return j;
}

}  // namespace superagent

CommandResult superagent_status(const CommandArgs&, AppState&) { return superagent::status_record(tools_home()); }

}  // namespace druvo::commands
