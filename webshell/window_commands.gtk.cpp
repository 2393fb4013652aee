// The pages' window and event commands: window queries and changes, and
// the listeners of events.
#include "webshell/shell_impl.gtk.hpp"

namespace druvo::webshell {

void Shell::event_command(const std::string& label, const std::string& cmd, const Json& args, const Reply& reply) {
  auto event_name = [&]() -> std::optional<std::string> {
    if (!args.contains("event") || !args["event"].is_string()) return std::nullopt;
    std::string name = args["event"].get<std::string>();
    if (!valid_name(name)) return std::nullopt;
    return name;
  };
  const char* bad_name = "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.";
  if (cmd == "listen") {
    auto name = event_name();
    if (!name) return reply(make_error(bad_name));
    if (!args.contains("handler") || !args["handler"].is_number_unsigned()) {
      return reply(make_error("invalid args `handler` for command `listen`: expected a callback id"));
    }
    WindowEntry* w = impl_->find(label);
    if (!w) return reply(make_error("window not found"));
    std::uint32_t id = impl_->next_listener++;
    w->listeners.push_back({id, *name, args["handler"].get<std::uint32_t>()});
    return reply(Json(id));
  }
  if (cmd == "unlisten") {
    auto name = event_name();
    if (!name) return reply(make_error(bad_name));
    if (WindowEntry* w = impl_->find(label); w && args.contains("eventId") && args["eventId"].is_number_unsigned()) {
      auto id = args["eventId"].get<std::uint32_t>();
      std::erase_if(w->listeners, [&](const Listener& l) { return l.id == id; });
    }
    return reply(Json(nullptr));
  }
  if (cmd == "emit" || cmd == "emit_to") {
    auto name = event_name();
    if (!name) return reply(make_error(bad_name));
    std::optional<std::string> target;
    if (cmd == "emit_to" && args.contains("target")) {
      const Json& t = args["target"];
      if (t.is_string()) target = t.get<std::string>();
      else if (t.is_object() && t.contains("label") && t["label"].is_string()) target = t["label"].get<std::string>();
    }
    impl_->emit_to(target, *name, args.contains("payload") ? args["payload"] : Json(nullptr));
    return reply(Json(nullptr));
  }
  reply(make_error("Command plugin:event|" + cmd + " not found"));
}

void Shell::window_command(const std::string& caller, const std::string& cmd, const Json& args, const Reply& reply) {
  std::string label = caller;
  if (args.contains("label") && args["label"].is_string()) label = args["label"].get<std::string>();
  if (cmd == "get_all_windows" || cmd == "get_all_webviews") {
    Json labels = Json::array();
    for (const auto& [name, w] : impl_->windows) labels.push_back(name);
    return reply(labels);
  }
  WindowEntry* w = impl_->find(label);
  if (!w) return reply(make_error("window not found"));
  GtkWindow* win = GTK_WINDOW(w->window);
  GdkWindow* gdk = gtk_widget_get_window(w->window);
  GdkWindowState state = gdk ? gdk_window_get_state(gdk) : GdkWindowState(0);
  int scale = gtk_widget_get_scale_factor(w->window);
  auto size_json = [&](int width, int height) { return Json{{"width", width * scale}, {"height", height * scale}}; };

  if (cmd == "start_dragging") {
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(w->window));
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    int x = 0, y = 0;
    if (pointer) gdk_device_get_position(pointer, nullptr, &x, &y);
    gtk_window_begin_move_drag(win, 1, x, y, GDK_CURRENT_TIME);
    return reply(Json(nullptr));
  }
  if (cmd == "is_maximized") return reply(Json(static_cast<bool>(gtk_window_is_maximized(win))));
  if (cmd == "maximize") return gtk_window_maximize(win), reply(Json(nullptr));
  if (cmd == "unmaximize") return gtk_window_unmaximize(win), reply(Json(nullptr));
  if (cmd == "toggle_maximize" || cmd == "internal_toggle_maximize") {
    if (gtk_window_is_maximized(win)) gtk_window_unmaximize(win);
    else gtk_window_maximize(win);
    return reply(Json(nullptr));
  }
  if (cmd == "minimize") return gtk_window_iconify(win), reply(Json(nullptr));
  if (cmd == "set_focus") return gtk_window_present(win), reply(Json(nullptr));
  if (cmd == "close") {
    reply(Json(nullptr));
    gtk_window_close(win);
    return;
  }
  if (cmd == "webview_size") {
    GtkAllocation a{};
    gtk_widget_get_allocation(GTK_WIDGET(w->view), &a);
    return reply(size_json(a.width, a.height));
  }
  if (cmd == "webview_position") {
    GtkAllocation a{};
    gtk_widget_get_allocation(GTK_WIDGET(w->view), &a);
    return reply(Json{{"x", a.x * scale}, {"y", a.y * scale}});
  }
  if (cmd == "inner_size") {
    int width = 0, height = 0;
    gtk_window_get_size(win, &width, &height);
    return reply(size_json(width, height));
  }
  if (cmd == "outer_size") {
    GdkRectangle frame{};
    if (gdk) gdk_window_get_frame_extents(gdk, &frame);
    return reply(Json{{"width", frame.width * scale}, {"height", frame.height * scale}});
  }
  if (cmd == "inner_position" || cmd == "outer_position") {
    int x = 0, y = 0;
    if (cmd == "inner_position" && gdk) {
      gdk_window_get_origin(gdk, &x, &y);
    } else if (gdk) {
      GdkRectangle frame{};
      gdk_window_get_frame_extents(gdk, &frame);
      x = frame.x;
      y = frame.y;
    }
    return reply(Json{{"x", x * scale}, {"y", y * scale}});
  }
  if (cmd == "scale_factor") return reply(Json(static_cast<double>(scale)));
  if (cmd == "title") return reply(Json(std::string(gtk_window_get_title(win) ? gtk_window_get_title(win) : "")));
  if (cmd == "is_focused") return reply(Json(static_cast<bool>(gtk_window_is_active(win))));
  if (cmd == "is_visible") return reply(Json(static_cast<bool>(gtk_widget_get_visible(w->window))));
  if (cmd == "is_minimized") return reply(Json((state & GDK_WINDOW_STATE_ICONIFIED) != 0));
  if (cmd == "is_fullscreen") return reply(Json((state & GDK_WINDOW_STATE_FULLSCREEN) != 0));
  if (cmd == "is_decorated") return reply(Json(static_cast<bool>(gtk_window_get_decorated(win))));
  if (cmd == "is_resizable") return reply(Json(static_cast<bool>(gtk_window_get_resizable(win))));
  if (cmd == "is_always_on_top") return reply(Json((state & GDK_WINDOW_STATE_ABOVE) != 0));
  if (cmd == "is_maximizable" || cmd == "is_minimizable" || cmd == "is_closable" || cmd == "is_enabled") {
    return reply(Json(true));
  }
  if (cmd == "theme") {
    gboolean dark = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
    return reply(Json(dark ? "dark" : "light"));
  }
  reply(make_error("plugin:window|" + cmd + " is not available in this shell"));
}

}  // namespace druvo::webshell
