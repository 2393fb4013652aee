/*
 * Asks the system for the computer's name and gives the fixed name of this platform's package.
 */
#include "platform/host.hpp"

#include <unistd.h>

#include <array>

namespace druvo::platform {

std::string machine_name() {
  std::array<char, 256> buf{};
  // The last byte of the zeroed buffer is held back, so a name cut short still ends in NUL.
  if (gethostname(buf.data(), buf.size() - 1) != 0) return {};
  return std::string(buf.data());
}

std::string installer_file_name() { return "Druvo-latest-linux-x86_64.tar.gz"; }

}  // namespace druvo::platform
