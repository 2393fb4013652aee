#pragma once
// A value behind one mutex, with the "poisoned" mark of a lock whose holder
// failed with an exception while holding it. Users check the mark and decide
// for themselves whether to go on with the data.
#include <exception>
#include <mutex>
#include <utility>

namespace druvo {

inline constexpr const char* kPoisonedLockText = "poisoned lock: another task failed inside";

template <class T>
class Guarded {
 public:
  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  class Lock {
   public:
    explicit Lock(Guarded& owner) : owner_(&owner), lock_(owner.mutex_), exceptions_(std::uncaught_exceptions()) {}
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    Lock(Lock&&) = default;
    ~Lock() {
      // Unwinding out of the critical section leaves the data in an unknown
      // state: mark it for the next holder.
      if (owner_ && std::uncaught_exceptions() > exceptions_) owner_->poisoned_ = true;
    }

    bool poisoned() const { return owner_->poisoned_; }
    T& operator*() { return owner_->value_; }
    T* operator->() { return &owner_->value_; }

   private:
    Guarded* owner_;
    std::unique_lock<std::mutex> lock_;
    int exceptions_;
  };

  // Blocks until the mutex is free; the caller checks `poisoned()`.
  Lock lock() { return Lock(*this); }

  // For tests: the state a failed holder leaves behind.
  void poison() {
    std::lock_guard<std::mutex> g(mutex_);
    poisoned_ = true;
  }

 private:
  std::mutex mutex_;
  bool poisoned_ = false;
  T value_{};
};

}  // namespace druvo
