#pragma once
// Skyvern, the browser-automation service run as the Docker container
// `druvo-skyvern`: its status (Docker, the container, ~/.druvo-skyvern/skyvern.env).
// This platform refuses every other operation.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/json.hpp"

namespace druvo::commands::skyvern {

// --- pure pieces ---

struct SkyvernSettings {
  std::optional<std::uint16_t> port;
  bool has_api_key = false;
};

// An unsigned 16-bit decimal: an optional "+", then digits only.
std::optional<std::uint16_t> parse_port(std::string_view digits);
// The KEY=VALUE lines of skyvern.env (valid UTF-8); the last line of a key decides.
SkyvernSettings parse_skyvern_env(std::string_view content);
// "http://localhost:<port>", or null.
Json endpoint_of(const SkyvernSettings& settings);

// The PATH given to every program the status starts.
std::string docker_search_path(std::string_view home_text, const std::optional<std::string>& path_env);

// The container query's output → (exists, running).
std::pair<bool, bool> container_state_from(std::string_view stdout_bytes);

// --- probing ---

struct StatusProbe {
  std::string shell = "sh";
  std::string search_path;  // PATH of the started programs
  std::string docker;       // the program for the container query
  std::filesystem::path settings_file;
  std::chrono::milliseconds limit{10000};  // per program; one that exceeds it counts as failed
};

// DRUVO_DOCKER_BIN when set, UTF-8 and not empty; else the first fixed
// docker path that exists; else "docker".
std::string docker_program(std::string_view home_text);

// The probe as the command runs it, for this home folder and environment.
StatusProbe default_probe(const std::filesystem::path& home);

bool is_docker_available(const StatusProbe& probe);
bool is_docker_running(const StatusProbe& probe);
std::pair<bool, bool> skyvern_container_state(const StatusProbe& probe);
SkyvernSettings read_skyvern_env(const std::filesystem::path& settings_file);

// {docker_available, docker_running, container_exists, container_running,
//  endpoint, has_api_key, supported_os}.
Json status_record(const StatusProbe& probe);

}  // namespace druvo::commands::skyvern
