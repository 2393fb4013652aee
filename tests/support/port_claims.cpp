#include "support/port_claims.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>

#include "platform/owned_handle.hpp"

namespace druvo::testing {
namespace {

constexpr const char* kClaimsDir = "/tmp/druvo-test-ports";

struct Claims {
  std::mutex mutex;
  std::map<std::uint16_t, platform::OwnedHandle> held;  // closed only when the process ends
};

Claims& claims() {
  static Claims* all = new Claims();  // never destroyed: the claims last as long as the process
  return *all;
}

}  // namespace

bool claim_port(std::uint16_t port) {
  Claims& c = claims();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (c.held.contains(port)) return true;
  if (::mkdir(kClaimsDir, 01777) != 0 && errno != EEXIST) return true;
  (void)::chmod(kClaimsDir, 01777);  // shared by every user's test runs
  std::string path = std::string(kClaimsDir) + "/" + std::to_string(port);
  int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EACCES ? false : true;
  platform::OwnedHandle file(static_cast<platform::NativeHandle>(fd));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  c.held.emplace(port, std::move(file));
  return true;
}

}  // namespace druvo::testing
