// skyvern_status. The five Skyvern refusals are fixed texts of the command table.
#include "commands/agents/skyvern.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "commands/agents/handlers.hpp"
#include "commands/tools/tool_home.hpp"
#include "core/unicode_text.hpp"
#include "platform/environment.hpp"
#include "platform/process.hpp"

namespace druvo::commands {
namespace skyvern {
namespace fs = std::filesystem;
namespace {

// Unset, empty and non-UTF-8 values all come back as none, so callers have one case to handle.
std::optional<std::string> usable_env(const char* name) {
  auto v = platform::env_get(name);
  if (!v || v->empty() || !text::is_valid_utf8(*v)) return std::nullopt;
  return v;
}

// Runs `argv` with PATH set to the probe's search path; none when it could
// not be started or did not end in time.
std::optional<platform::RunOutput> run_probe(const StatusProbe& probe, std::vector<std::string> argv) {
  platform::RunOptions o;
  auto env = platform::env_all();
  // Starts from the whole environment and replaces PATH alone, so other variables the programs
  // rely on still reach them.
  env["PATH"] = probe.search_path;
  o.env = std::move(env);
  o.timeout = probe.limit;
  auto r = platform::run_capture(argv, o);
  // Partial output of a program that ran out of time is thrown away. The exit code is not looked
  // at here; callers test it.
  if (!r || r->timed_out) return std::nullopt;
  return std::move(*r);
}

bool shell_succeeds(const StatusProbe& probe, const char* script) {
  auto r = run_probe(probe, {probe.shell, "-c", script});
  return r && r->exit_code == 0;
}

bool equals_ascii_nocase(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal would read past the end of a
  // shorter b. The casts are needed since tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Leading zeros and zero itself are accepted: "+8080" gives 8080 and "0080" gives 80, while "++1"
// fails at the second sign.
std::optional<std::uint16_t> parse_port(std::string_view digits) {
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
    // Tested after each digit, so value never exceeds 655359 and cannot overflow, however long the
    // text is.
    if (value > 65535) return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

SkyvernSettings parse_skyvern_env(std::string_view content) {
  SkyvernSettings out;
  size_t start = 0;
  // When no newline is left, end becomes the size and start one more than it, which ends the loop;
  // the last line is therefore read with or without a newline.
  while (start <= content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string line = text::trim_white_space(content.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.starts_with('#')) continue;
    // Only the first "=" divides the line, so a value may contain more of them.
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = text::trim_white_space(std::string_view(line).substr(0, eq));
    std::string value = text::trim_white_space(std::string_view(line).substr(eq + 1));
    if (key == "SKYVERN_PORT") {
      // A later line that does not parse clears an earlier port: 8000 followed by "x" leaves none.
      out.port = parse_port(value);
    } else if (key == "SKYVERN_API_KEY") {
      // Only the presence of a key is recorded; its value is not kept.
      out.has_api_key = !value.empty();
    }
  }
  return out;
}

Json endpoint_of(const SkyvernSettings& s) {
  if (!s.port) return nullptr;
  return "http://localhost:" + std::to_string(*s.port);
}

std::string docker_search_path(std::string_view home_text, const std::optional<std::string>& path_env) {
  // The first match in a PATH wins, so these folders take precedence over the inherited ones, and
  // the system folders come last. An empty PATH is left out because an empty entry would mean the
  // current folder.
  std::string out = "/opt/homebrew/bin:/usr/local/bin:" + std::string(home_text) +
                    "/.docker/bin:/Applications/Docker.app/Contents/Resources/bin:/opt/homebrew/sbin";
  if (path_env && !path_env->empty()) out += ":" + *path_env;
  out += ":/usr/bin:/bin:/usr/sbin:/sbin";
  return out;
}

// Only the first line counts: "running\nexited\n" gives (true, true), "Exited\r\n" gives (true,
// false) and empty output gives (false, false).
std::pair<bool, bool> container_state_from(std::string_view bytes) {
  std::string decoded = text::utf8_lossy(bytes);
  std::string_view first = decoded;
  if (size_t nl = first.find('\n'); nl != std::string_view::npos) first = first.substr(0, nl);
  if (first.ends_with('\r')) first.remove_suffix(1);
  std::string state = text::trim_white_space(first);
  return {!state.empty(), equals_ascii_nocase(state, "running")};
}

std::string docker_program(std::string_view home_text) {
  // The override is used as given, without a check that the file exists.
  if (auto bin = usable_env("DRUVO_DOCKER_BIN")) return *bin;
  const std::array<std::string, 4> fixed = {"/usr/local/bin/docker", "/opt/homebrew/bin/docker",
                                            "/Applications/Docker.app/Contents/Resources/bin/docker",
                                            std::string(home_text) + "/.docker/bin/docker"};
  for (const auto& p : fixed) {
    if (path_exists(p)) return p;
  }
  return "docker";
}

// Leaves the shell and the time limit at the defaults of StatusProbe.
StatusProbe default_probe(const fs::path& home) {
  std::string home_text = path_text(home);
  StatusProbe p;
  p.search_path = docker_search_path(home_text, usable_env("PATH"));
  p.docker = docker_program(home_text);
  p.settings_file = home / ".druvo-skyvern" / "skyvern.env";
  return p;
}

bool is_docker_available(const StatusProbe& probe) {
  // Looks for the name docker on the probe's search path; probe.docker plays no part in this test
  // or the next.
  return shell_succeeds(probe, "command -v docker >/dev/null 2>&1");
}

bool is_docker_running(const StatusProbe& probe) { return shell_succeeds(probe, "docker info >/dev/null 2>&1"); }

std::pair<bool, bool> skyvern_container_state(const StatusProbe& probe) {
  // With -a stopped containers are listed too, which is how a container can exist without running.
  auto r = run_probe(probe, {probe.docker, "ps", "-a", "--filter", "name=druvo-skyvern", "--format", "{{.State}}"});
  // A failed query is reported the same way as a missing container.
  if (!r || r->exit_code != 0) return {false, false};
  return container_state_from(r->stdout_text);
}

SkyvernSettings read_skyvern_env(const fs::path& settings_file) {
  auto bytes = read_whole_file(settings_file);
  // A file that cannot be read or is not UTF-8 gives the defaults: no port and no key.
  if (!bytes || !text::is_valid_utf8(*bytes)) return {};
  return parse_skyvern_env(*bytes);
}

Json status_record(const StatusProbe& probe) {
  bool available = is_docker_available(probe);
  // Each check runs only if the one before succeeded, which spares pointless waits. At worst three
  // programs run one after another, about 30 seconds with the default limit of 10 each.
  bool running = available && is_docker_running(probe);
  auto [exists, container_running] = running ? skyvern_container_state(probe) : std::pair{false, false};
  SkyvernSettings settings = read_skyvern_env(probe.settings_file);
  Json j = Json::object();
  j["docker_available"] = available;
  j["docker_running"] = running;
  j["container_exists"] = exists;
  j["container_running"] = container_running;
  j["endpoint"] = endpoint_of(settings);
  j["has_api_key"] = settings.has_api_key;
  // Fixed, whatever the probe finds.
  j["supported_os"] = false;
  return j;
}

}  // namespace skyvern

CommandResult skyvern_status(const CommandArgs&, AppState&) {
  // The probe is built anew for each call, so nothing is carried over from an earlier status.
  return skyvern::status_record(skyvern::default_probe(tools_home()));
}

}  // namespace druvo::commands
