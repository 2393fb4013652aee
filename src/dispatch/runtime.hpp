#pragma once
// The asynchronous runtime of the commands: a fixed set of workers for
// command tasks and a separate, growing pool for long blocking work.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace druvo {

class TaskRuntime {
 public:
  explicit TaskRuntime(std::size_t workers = 0, std::size_t max_blocking = 64);
  ~TaskRuntime();  // finishes queued work, then joins every thread
  TaskRuntime(const TaskRuntime&) = delete;
  TaskRuntime& operator=(const TaskRuntime&) = delete;

  // Any thread.
  void spawn(std::function<void()> task);
  void spawn_blocking(std::function<void()> task);

 private:
  struct Pool {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    std::vector<std::thread> threads;
    std::size_t idle = 0;
    bool stopping = false;
  };
  static void work(Pool& pool);

  Pool tasks_;
  Pool blocking_;
  std::size_t max_blocking_;
};

}  // namespace druvo
