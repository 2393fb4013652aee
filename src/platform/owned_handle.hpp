#pragma once
// An object of the system that is opened and closed — a file, a pipe end,
// a socket — as the seam's headers hold it: an opaque number wide enough
// for any system's kind of handle. Only the platform sources look inside.
#include <cstdint>

namespace druvo::platform {

using NativeHandle = std::intptr_t;
inline constexpr NativeHandle kNoHandle = -1;

// A handle closed on every path. Move-only.
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(NativeHandle handle) : handle_(handle < 0 ? kNoHandle : handle) {}
  ~OwnedHandle() { reset(); }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.release()) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  NativeHandle get() const { return handle_; }
  bool valid() const { return handle_ != kNoHandle; }
  // Hands the handle over; this owner holds none afterwards.
  NativeHandle release() {
    NativeHandle h = handle_;
    handle_ = kNoHandle;
    return h;
  }
  // Closes the held handle (if any) and takes `handle`.
  void reset(NativeHandle handle = kNoHandle);
  // Closes the held handle and answers whether the system reported no
  // failure (a write-back error shows up here for files).
  bool close();

 private:
  NativeHandle handle_ = kNoHandle;
};

}  // namespace druvo::platform
