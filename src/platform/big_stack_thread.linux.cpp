/*
 * Runs a function on a new pthread with a chosen stack size and blocks until it ends. The job
 * lives on the caller's stack, which the join before returning keeps valid, and carries an
 * exception back across the threads.
 */
#include "platform/big_stack_thread.hpp"

#include <pthread.h>

#include <cstring>
#include <exception>
#include <string>

namespace druvo::platform {
namespace {

struct Job {
  const std::function<void()>* work;
  std::exception_ptr failure;
};

void* trampoline(void* p) {
  auto* job = static_cast<Job*>(p);
  try {
    (*job->work)();
  } catch (...) {
    // An exception leaving a thread's start function would terminate the process, so it is stored
    // for the caller to rethrow.
    job->failure = std::current_exception();
  }
  return nullptr;
}

std::string size_text(std::size_t bytes) {
  // 8388608 gives "8MiB", while 1000000 is no whole number of MiB and gives "1000000 bytes".
  if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + "MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

Result<void> run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& work) {
  pthread_attr_t attr;
  if (int rc = pthread_attr_init(&attr); rc != 0) {
    return make_error(ErrorCode::platform,
                      "unable to create thread with " + size_text(stack_bytes) + " stack: " + std::strerror(rc));
  }
  Job job{&work, nullptr};
  pthread_t thread{};
  int rc = pthread_attr_setstacksize(&attr, stack_bytes);
  // pthread calls return their error code instead of setting errno, so `rc` feeds the message.
  if (rc == 0) rc = pthread_create(&thread, &attr, trampoline, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    return make_error(ErrorCode::platform,
                      "unable to create thread with " + size_text(stack_bytes) + " stack: " + std::strerror(rc));
  }
  pthread_join(thread, nullptr);
  // A failure of the work itself is the caller's to handle, on its own thread.
  if (job.failure) std::rethrow_exception(job.failure);
  return {};
}

}  // namespace druvo::platform
