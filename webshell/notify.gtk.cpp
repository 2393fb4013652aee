#include <libnotify/notify.h>

#include <mutex>

#include "webshell/gobject_ptr.hpp"
#include "webshell/notify.hpp"

namespace druvo::webshell {

Result<void> show_notification(const std::string& app_name, const std::string& title, const std::string& body) {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [&] { ready = notify_init(app_name.c_str()); });
  if (!ready) return make_error("the notification service could not be initialised");
  GObjectPtr<NotifyNotification> n(notify_notification_new(title.c_str(), body.c_str(), nullptr));
  GError* raw = nullptr;
  if (!notify_notification_show(n.get(), &raw)) {
    GErrorPtr error(raw);
    return make_error("the notification could not be shown: " + error_text(error.get(), "unknown error"));
  }
  return {};
}

}  // namespace druvo::webshell
