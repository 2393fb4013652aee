/*
 * Closes the descriptors that handles own, keeping -1 as the one mark for holding none.
 */
#include "platform/owned_handle.hpp"

#include <unistd.h>

namespace druvo::platform {

void OwnedHandle::reset(NativeHandle handle) {
  if (handle_ != kNoHandle) ::close(static_cast<int>(handle_));
  // Every negative number becomes kNoHandle, so valid() needs one comparison.
  handle_ = handle < 0 ? kNoHandle : handle;
}

bool OwnedHandle::close() {
  if (handle_ == kNoHandle) return true;
  // Given up before closing, so the destructor cannot close the same number again, even when this
  // close fails.
  int fd = static_cast<int>(release());
  return ::close(fd) == 0;
}

}  // namespace druvo::platform
