#include "dispatch/runtime.hpp"

#include <algorithm>
#include <cstdio>

#include "core/command_boundary.hpp"

namespace druvo {

TaskRuntime::TaskRuntime(std::size_t workers, std::size_t max_blocking)
    : max_blocking_(std::max<std::size_t>(1, max_blocking)) {
  if (workers == 0) workers = std::max(4u, std::thread::hardware_concurrency());
  for (std::size_t i = 0; i < workers; ++i) tasks_.threads.emplace_back([this] { work(tasks_); });
}

TaskRuntime::~TaskRuntime() {
  for (Pool* p : {&tasks_, &blocking_}) {
    {
      std::lock_guard<std::mutex> g(p->mutex);
      p->stopping = true;
    }
    p->wake.notify_all();
  }
  for (Pool* p : {&tasks_, &blocking_}) {
    for (auto& t : p->threads) t.join();
  }
}

void TaskRuntime::work(Pool& pool) {
  std::unique_lock<std::mutex> lock(pool.mutex);
  for (;;) {
    ++pool.idle;
    pool.wake.wait(lock, [&] { return pool.stopping || !pool.queue.empty(); });
    --pool.idle;
    if (pool.queue.empty()) return;  // stopping, nothing left
    auto task = std::move(pool.queue.front());
    pool.queue.pop_front();
    lock.unlock();
    // A task answers its own caller; one that throws has lost its answer,
    // and the thread goes on with the next.
    run_or_report("a background task", task,
                  [](const Error& e) { std::fprintf(stderr, "[druvo] %s\n", e.text.c_str()); });
    task = nullptr;  // what it held goes now, on this thread, outside the lock
    lock.lock();
  }
}

void TaskRuntime::spawn(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> g(tasks_.mutex);
    tasks_.queue.push_back(std::move(task));
  }
  tasks_.wake.notify_one();
}

void TaskRuntime::spawn_blocking(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> g(blocking_.mutex);
    blocking_.queue.push_back(std::move(task));
    // Grow while every thread is busy; past the cap, work waits its turn.
    if (blocking_.idle < blocking_.queue.size() && blocking_.threads.size() < max_blocking_) {
      blocking_.threads.emplace_back([this] { work(blocking_); });
    }
  }
  blocking_.wake.notify_one();
}

}  // namespace druvo
