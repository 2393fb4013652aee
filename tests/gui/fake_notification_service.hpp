#pragma once
// A stand-in for the desktop's notification daemon: owns
// org.freedesktop.Notifications on the session bus and records what
// programs ask it to show. Runs its own GLib loop on a thread.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace druvo::gui_testing {

struct ShownNotification {
  std::string app_name;
  std::string summary;
  std::string body;
};

class FakeNotificationService {
 public:
  FakeNotificationService();
  ~FakeNotificationService();
  FakeNotificationService(const FakeNotificationService&) = delete;
  FakeNotificationService& operator=(const FakeNotificationService&) = delete;

  // Whether the name was acquired (false: no session bus, or another owner).
  bool owns_name() const;
  std::vector<ShownNotification> shown() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace druvo::gui_testing
