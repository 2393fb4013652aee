/*
 * Copies environment variables into owned strings, so results do not point into the environment
 * block.
 */
#include "platform/environment.hpp"

#include <cstdlib>
#include <cstring>

extern char** environ;  // NOLINT

namespace druvo::platform {

std::optional<std::string> env_get(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  if (v == nullptr) return std::nullopt;
  return std::string(v);
}

std::map<std::string, std::string> env_all() {
  std::map<std::string, std::string> out;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (eq == nullptr) continue;
    // Splits at the first '=', so "A=b=c" maps A to "b=c"; emplace keeps the first of duplicate
    // names.
    out.emplace(std::string(*e, static_cast<size_t>(eq - *e)), std::string(eq + 1));
  }
  return out;
}

}  // namespace druvo::platform
