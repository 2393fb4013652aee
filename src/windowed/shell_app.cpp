/*
 * Lets command threads use the shell, whose work is run on the main loop. Window calls post a task
 * and block for its result, while the folder picker posts its request and waits on a shared record
 * until a choice or shutdown releases it. The set of open records and the closed flag share one
 * mutex, so no picker can slip past the closing step.
 */
#include "windowed/shell_app.hpp"

#include <condition_variable>
#include <functional>
#include <future>

namespace druvo {
namespace {

using webshell::Shell;

// Runs `work` on the main loop and waits for its answer. On the main
// thread itself it runs at once.
template <class T>
T on_main(Shell& shell, std::thread::id main_id, std::function<T()> work) {
  // Posting from the main thread and then waiting would deadlock, as the loop could not turn to
  // run the task.
  if (std::this_thread::get_id() == main_id) return work();
  // A packaged_task cannot be copied; the shared pointer keeps the posted lambda copyable.
  auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
  auto answer = task->get_future();
  shell.post([task] { (*task)(); });
  return answer.get();
}

}  // namespace

struct ShellApp::PickWait {
  std::mutex mutex;
  std::condition_variable ready;
  bool done = false;
  std::optional<std::optional<std::string>> value;  // none: the channel closed
  void answer(std::optional<std::string> v) {
    std::lock_guard<std::mutex> lock(mutex);
    // The first outcome wins, so a choice arriving after close is dropped.
    if (done) return;
    value = std::move(v);
    done = true;
    ready.notify_all();
  }
  void close() {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
    ready.notify_all();
  }
  std::optional<std::optional<std::string>> get() {
    std::unique_lock<std::mutex> lock(mutex);
    ready.wait(lock, [&] { return done; });
    return value;
  }
};

bool ShellApp::has_window(const std::string& label) {
  return on_main<bool>(shell_, main_id_, [&] { return shell_.has_window(label); });
}

void ShellApp::focus_window(const std::string& label) {
  on_main<bool>(shell_, main_id_, [&] { return shell_.focus(label); });
}

Result<void> ShellApp::create_outside_window(const OutsideWindow& w) {
  webshell::WindowOptions options;
  options.label = w.label;
  options.title = w.title;
  options.url = w.url;
  options.external = true;
  options.width = w.width;
  options.height = w.height;
  // Capturing `options` by reference works because this call blocks until the task has finished.
  return on_main<Result<void>>(shell_, main_id_, [&] { return shell_.create_window(options); });
}

Result<std::optional<std::string>> ShellApp::pick_folder() {
  auto wait = std::make_shared<PickWait>();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return make_error(ErrorCode::busy, "Dialog cancelled: receiving on a closed channel");
    picks_.insert(wait);
  }
  shell_.post([this, wait] {
    Shell::PickOptions options;
    options.directory = true;
    shell_.pick(options, [wait](std::vector<std::string> paths) {
      wait->answer(paths.empty() ? std::optional<std::string>() : std::optional<std::string>(paths.front()));
    });
  });
  // The mutex is not held while waiting, or close_pickers could never get in to release this
  // caller.
  auto answer = wait->get();
  std::lock_guard<std::mutex> lock(mutex_);
  picks_.erase(wait);
  // An outer none means closed and is an error; an inner none means the user chose nothing and is
  // returned as a success.
  if (!answer) return make_error(ErrorCode::busy, "Dialog cancelled: receiving on a closed channel");
  return *answer;
}

void ShellApp::close_pickers() {
  std::lock_guard<std::mutex> lock(mutex_);
  closed_ = true;
  for (const auto& wait : picks_) wait->close();
}

}  // namespace druvo
