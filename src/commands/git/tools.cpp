/*
 * Runs the git and gh command lines and reports as JSON whether each answers and with what
 * version, plus the home folder. A successful probe's standard output goes through version_line;
 * when that finds nothing, the tool still counts as available.
 */
#include "commands/git/tools.hpp"

#include "commands/git/handlers.hpp"
#include "commands/git/support.hpp"
#include "core/unicode_text.hpp"
#include "platform/folders.hpp"
#include "platform/process.hpp"

namespace druvo {
namespace git {

std::optional<std::string> version_line(std::string_view output) {
  if (!is_utf8(output)) return std::nullopt;
  if (output.empty()) return std::nullopt;
  std::string_view line = output.substr(0, output.find('\n'));
  // "tool 1\r\nmore" gives "tool 1"; without a line feed the whole output is the line.
  if (output.find('\n') != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string trimmed = text::trim_white_space(line);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

ToolProbe detect_git_tools(const std::string& name, std::chrono::milliseconds limit) {
  platform::RunOptions options;
  options.timeout = limit;
  auto run = platform::run_capture({name, "--version"}, options);
  if (!run || run->timed_out || run->exit_code != 0) return {};
  return {true, version_line(run->stdout_text)};
}

}  // namespace git

namespace commands {

CommandResult git_detect_tools(const CommandArgs&, AppState&) {
  auto home = platform::home_folder();
  // The probes run one after the other, so two hung tools hold the answer back for about twice the
  // default limit, 20 seconds.
  auto git_probe = git::detect_git_tools("git");
  auto gh_probe = git::detect_git_tools("gh");
  auto version = [](const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); };
  Json out = Json::object();
  out["gitAvailable"] = git_probe.available;
  out["gitVersion"] = version(git_probe.version);
  out["ghAvailable"] = gh_probe.available;
  out["ghVersion"] = version(gh_probe.version);
  out["home"] = home ? text::utf8_lossy(home->string()) : std::string();
  return out;
}

}  // namespace commands
}  // namespace druvo
