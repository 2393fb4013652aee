/*
 * Wraps calls about the running process: its program path, ids, SIGPIPE handling and replacement
 * by another program.
 */
#include "platform/self_process.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace druvo::platform {

Result<std::filesystem::path> current_executable() {
  std::string buf(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
  if (n < 0) return make_error(ErrorCode::platform, std::strerror(errno));
  // readlink cuts a long path without saying so, so a full buffer counts as too long; 4095 bytes
  // is the longest path accepted.
  if (static_cast<size_t>(n) >= buf.size()) return make_error(ErrorCode::platform, std::strerror(ENAMETOOLONG));
  buf.resize(static_cast<size_t>(n));
  return std::filesystem::path(buf);
}

std::uint32_t current_process_id() { return static_cast<std::uint32_t>(::getpid()); }

std::uint32_t parent_process_id() { return static_cast<std::uint32_t>(::getppid()); }

// The setting holds for the whole process and survives replace_process(), since execv keeps
// ignored signals ignored.
void ignore_broken_pipes() { ::signal(SIGPIPE, SIG_IGN); }

Error replace_process(const std::filesystem::path& program, char** argv) {
  ::execv(program.c_str(), argv);
  return make_error(ErrorCode::platform, std::strerror(errno));
}

}  // namespace druvo::platform
