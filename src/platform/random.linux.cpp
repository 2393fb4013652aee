/*
 * Fills a 64-bit value from getrandom, resuming after short reads and interrupting signals. A
 * failure yields an error, never a partly filled number.
 */
#include "platform/random.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace druvo::platform {

Result<std::uint64_t> random_u64() {
  std::uint64_t value = 0;
  auto* out = reinterpret_cast<unsigned char*>(&value);
  std::size_t got = 0;
  while (got < sizeof value) {
    // Flags of 0 make the call wait until the system's source has been seeded.
    ssize_t n = getrandom(out + got, sizeof value - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return make_error(ErrorCode::platform,
                        std::string("cannot read the system's random source: ") + std::strerror(errno));
    }
    got += static_cast<std::size_t>(n);
  }
  return value;
}

}  // namespace druvo::platform
