#include <libnotify/notify.h>

#include <mutex>

#include "webshell/gobject_ptr.hpp"
#include "webshell/notify.hpp"

namespace druvo::webshell {

Result<void> show_notification(const std::string& app_name, const std::string& title, const std::string& body) {
  // The library keeps one connection to the service in unguarded globals:
  // two threads showing banners at once would both make it and both
  // release it. One banner at a time, from whichever thread.
  static std::mutex one_at_a_time;
  std::lock_guard<std::mutex> lock(one_at_a_time);
  static const bool ready = notify_init(app_name.c_str());
  if (!ready) return make_error(ErrorCode::platform, "the notification service could not be initialised");
  GObjectPtr<NotifyNotification> n(notify_notification_new(title.c_str(), body.c_str(), nullptr));
  GError* raw = nullptr;
  if (!notify_notification_show(n.get(), &raw)) {
    GErrorPtr error(raw);
    return make_error(ErrorCode::platform,
                      "the notification could not be shown: " + error_text(error.get(), "unknown error"));
  }
  return {};
}

}  // namespace druvo::webshell
