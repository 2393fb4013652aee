#pragma once
// The application handle of the windowed shell: events and exit go through
// the main loop; windows and the folder picker for the commands.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "app_handle.hpp"
#include "desktop_windows.hpp"
#include "webshell/shell.hpp"

namespace druvo {

class ShellApp : public AppHandle, public DesktopWindows {
 public:
  explicit ShellApp(webshell::Shell& shell) : shell_(shell), main_id_(std::this_thread::get_id()) {}

  void emit(const std::string& event, const Json& payload) override { shell_.emit(event, payload); }
  void request_exit(int code) override { shell_.request_exit(code); }

  void request_restart() {
    restart_ = true;
    shell_.request_exit(0);
  }
  bool restart_requested() const { return restart_; }

  bool has_window(const std::string& label) override;
  void focus_window(const std::string& label) override;
  Result<void> create_outside_window(const OutsideWindow& w) override;
  Result<std::optional<std::string>> pick_folder() override;

  // At exit: pickers still open never answer; their callers are let go.
  void close_pickers();

 private:
  struct PickWait;

  webshell::Shell& shell_;
  std::thread::id main_id_;
  std::atomic<bool> restart_{false};
  std::mutex mutex_;
  bool closed_ = false;
  std::set<std::shared_ptr<PickWait>> picks_;
};

}  // namespace druvo
