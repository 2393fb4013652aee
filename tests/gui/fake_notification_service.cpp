/*
 * Answers the desktop notification interface on the session bus from a thread with its own GLib
 * context, so calls are served while the test's thread blocks. The constructor starts that thread
 * and waits until the name is acquired or lost, or 10 s have passed. Each Notify call then appends
 * to a list under the mutex, and readers get a copy of it. The destructor stops the loop and joins
 * the thread before it releases the GLib objects the thread uses.
 */
#include "gui/fake_notification_service.hpp"

#include <gio/gio.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace druvo::gui_testing {

namespace {

// GLib checks incoming arguments against these signatures before it calls the handler, so on_call
// can unpack by position without checking types. The two must be changed together.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
  </interface>
</node>)";

}  // namespace

// The callbacks get this object as a raw pointer, so it has to stay at one address until the
// thread is joined.
struct FakeNotificationService::State {
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::optional<bool> owned;  // none until the bus has answered
  std::vector<ShownNotification> shown;
  std::uint32_t next_id = 1;
  GMainContext* context = nullptr;
  GMainLoop* loop = nullptr;
  GDBusNodeInfo* node = nullptr;
  std::thread thread;

  void set_owned(bool v) {
    std::lock_guard<std::mutex> lock(mutex);
    // Only the first answer counts: if the name is acquired and lost later, owned stays true.
    if (!owned) owned = v;
    changed.notify_all();
  }

  static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* params,
                      GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<State*>(data);
    std::string name(method);
    if (name == "Notify") {
      const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
      guint32 replaces = 0;
      // "&s" borrows the text from params without copying; the strings stored in shown are the
      // copies that outlast the call.
      g_variant_get_child(params, 0, "&s", &app);
      g_variant_get_child(params, 1, "u", &replaces);
      g_variant_get_child(params, 2, "&s", &icon);
      g_variant_get_child(params, 3, "&s", &summary);
      g_variant_get_child(params, 4, "&s", &body);
      std::uint32_t id;
      {
        std::lock_guard<std::mutex> lock(self->mutex);
        self->shown.push_back({app, summary, body});
        // Two new notifications get ids 1 and 2; a third that replaces 1 gets 1 back and leaves
        // the counter at 3. It is still appended, so shown then has three entries.
        id = replaces ? replaces : self->next_id++;
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
    } else if (name == "GetCapabilities") {
      const gchar* caps[] = {"body", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else if (name == "GetServerInformation") {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "fake", "druvo-tests", "1", "1.2"));
    } else {
      // CloseNotification ends here with an empty reply, and the recorded entry stays in shown.
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  static void on_bus(GDBusConnection* connection, const gchar*, gpointer data) {
    auto* self = static_cast<State*>(data);
    static const GDBusInterfaceVTable vtable = {on_call, nullptr, nullptr, {nullptr}};
    // The object is registered once the bus is connected and before the name is acquired, so a
    // program that finds the name also finds the object.
    g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications", self->node->interfaces[0], &vtable,
                                      self, nullptr, nullptr);
  }
  static void on_acquired(GDBusConnection*, const gchar*, gpointer data) { static_cast<State*>(data)->set_owned(true); }
  // GLib also calls this when no bus connection can be made, which wakes the constructor early.
  static void on_lost(GDBusConnection*, const gchar*, gpointer data) { static_cast<State*>(data)->set_owned(false); }
};

FakeNotificationService::FakeNotificationService() : state_(std::make_unique<State>()) {
  State* s = state_.get();
  s->node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  s->context = g_main_context_new();
  s->loop = g_main_loop_new(s->context, FALSE);
  s->thread = std::thread([s] {
    // GLib delivers the name callbacks to the context that is the thread's default when
    // g_bus_own_name is called, so this must come first; otherwise they would go to the global
    // context, which this thread does not run.
    g_main_context_push_thread_default(s->context);
    guint owner = g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
                                 State::on_bus, State::on_acquired, State::on_lost, s, nullptr);
    g_main_loop_run(s->loop);
    g_bus_unown_name(owner);
    // Handles what is still pending after the name is given up, without blocking, while the
    // context is still this thread's default.
    while (g_main_context_iteration(s->context, FALSE)) {
    }
    g_main_context_pop_thread_default(s->context);
  });
  std::unique_lock<std::mutex> lock(s->mutex);
  // The predicate covers an answer that came before the wait began as well as spurious wake-ups.
  // After a timeout owned stays empty, which owns_name reports as false.
  s->changed.wait_for(lock, std::chrono::seconds(10), [s] { return s->owned.has_value(); });
}

FakeNotificationService::~FakeNotificationService() {
  State* s = state_.get();
  g_main_loop_quit(s->loop);
  s->thread.join();
  g_main_loop_unref(s->loop);
  g_main_context_unref(s->context);
  g_dbus_node_info_unref(s->node);
}

bool FakeNotificationService::owns_name() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->owned.value_or(false);
}

std::vector<ShownNotification> FakeNotificationService::shown() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->shown;
}

}  // namespace druvo::gui_testing
