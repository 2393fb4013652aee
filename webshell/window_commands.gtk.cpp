// The pages' window and event commands: window queries and changes, and
// the listeners of events.
#include "webshell/shell_impl.gtk.hpp"

namespace druvo::webshell {

namespace {

// One event command: the window that asked, the event's checked name and
// the command's arguments.
struct EventCall {
  // These members are references into the caller's frame, so a handler must use them before it
  // returns and copy what it wants to keep, as `listen` does with the event name.
  Shell::Impl& shell;
  const std::string& label;
  const std::string& event;
  const Json& args;
};

using EventHandler = void (*)(const EventCall&, const Reply&);

// Shared by `emit` and `emit_to`, which differ in the target alone. A call without a payload sends
// null, and the answer to the caller follows once emit_to has returned.
void emit_event(const EventCall& c, std::optional<std::string> target, const Reply& reply) {
  c.shell.emit_to(target, c.event, c.args.contains("payload") ? c.args["payload"] : Json(nullptr));
  reply(Json(nullptr));
}

const std::map<std::string_view, EventHandler>& event_handlers() {
  static const std::map<std::string_view, EventHandler> table = {
      {"listen",
       [](const EventCall& c, const Reply& reply) {
         // Checked before anything is stored, so a negative, fractional or missing callback id
         // leaves the window's listeners as they were.
         if (!c.args.contains("handler") || !c.args["handler"].is_number_unsigned()) {
           return reply(
               make_error(ErrorCode::argument, "invalid args `handler` for command `listen`: expected a callback id"));
         }
         WindowEntry* w = c.shell.find(c.label);
         if (!w) return reply(make_error(ErrorCode::not_found, "window not found"));
         // The counter belongs to the shell, not to the window, so listeners of different windows
         // draw from one sequence. The page gets this id back and passes it as `eventId` to
         // `unlisten`.
         std::uint32_t id = c.shell.next_listener++;
         w->listeners.push_back({id, c.event, c.args["handler"].get<std::uint32_t>()});
         reply(Json(id));
       }},
      {"unlisten",
       [](const EventCall& c, const Reply& reply) {
         // A window that is gone or an id that is missing is no error: the answer is null either
         // way. The search stays within the asking window's listeners, so one page cannot remove
         // another's.
         if (WindowEntry* w = c.shell.find(c.label);
             w && c.args.contains("eventId") && c.args["eventId"].is_number_unsigned()) {
           auto id = c.args["eventId"].get<std::uint32_t>();
           std::erase_if(w->listeners, [&](const Listener& l) { return l.id == id; });
         }
         reply(Json(nullptr));
       }},
      {"emit", [](const EventCall& c, const Reply& reply) { emit_event(c, std::nullopt, reply); }},
      {"emit_to",
       [](const EventCall& c, const Reply& reply) {
         // The target may be plain text or an object with a text `label`: "main" and {"label":
         // "main"} mean the same. Any other shape leaves it unset, which makes the call equal to
         // `emit`.
         std::optional<std::string> target;
         if (c.args.contains("target")) {
           const Json& t = c.args["target"];
           if (t.is_string()) target = t.get<std::string>();
           else if (t.is_object() && t.contains("label") && t["label"].is_string())
             target = t["label"].get<std::string>();
         }
         emit_event(c, std::move(target), reply);
       }},
  };
  return table;
}

}  // namespace

// The command is looked up before the event name is checked, so an unknown command answers
// not_found whatever name came with it.
void Shell::event_command(const std::string& label, const std::string& cmd, const Json& args, const Reply& reply) {
  auto handler = event_handlers().find(cmd);
  if (handler == event_handlers().end())
    return reply(make_error(ErrorCode::not_found, "Command plugin:event|" + cmd + " not found"));
  // A missing or non-text name becomes empty text here, which leaves the decision to valid_name
  // alone.
  std::string name = args.contains("event") && args["event"].is_string() ? args["event"].get<std::string>() : "";
  if (!valid_name(name)) {
    return reply(make_error(ErrorCode::argument,
                            "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`."));
  }
  // `name` is a local that the handler sees by reference, so it must outlive this call and no
  // longer.
  handler->second({*impl_, label, name, args}, reply);
}

namespace {

// The window a command is about, with what the commands read of it.
struct WindowCall {
  WindowEntry& entry;
  const Json& args;
  GtkWindow* win;
  GdkWindow* gdk;  // null before the window is realized
  // Read once before the handler runs, so it does not show a change the handler itself makes. It
  // is 0 when there is no GdkWindow, and the queries that test its flags then answer false.
  GdkWindowState state;
  int scale;  // sizes and positions are answered in device pixels
};

using WindowHandler = void (*)(const WindowCall&, const Reply&);

// GTK measures in logical units, so the scale is applied here: 800 by 600 at scale 2 is answered
// as 1600 by 1200.
Json size_json(const WindowCall& c, int width, int height) {
  return Json{{"width", width * c.scale}, {"height", height * c.scale}};
}
Json position_json(const WindowCall& c, int x, int y) { return Json{{"x", x * c.scale}, {"y", y * c.scale}}; }

GtkAllocation view_allocation(const WindowCall& c) {
  GtkAllocation a{};
  gtk_widget_get_allocation(GTK_WIDGET(c.entry.view), &a);
  return a;
}

// The frame includes what the window manager draws around the window. Without a GdkWindow it stays
// zero, so the outer size and position are answered as zeros, not as an error.
GdkRectangle frame_extents(const WindowCall& c) {
  GdkRectangle frame{};
  if (c.gdk) gdk_window_get_frame_extents(c.gdk, &frame);
  return frame;
}

// The change is a request to the window manager, so the answer does not mean that the window has
// already changed.
void toggle_maximize(const WindowCall& c, const Reply& reply) {
  if (gtk_window_is_maximized(c.win)) gtk_window_unmaximize(c.win);
  else gtk_window_maximize(c.win);
  reply(Json(nullptr));
}

// Shared by the queries whose answer is fixed and does not depend on the window.
void answer_true(const WindowCall&, const Reply& reply) { reply(Json(true)); }

// A rectangle of a monitor's in device pixels, as {position, size}.
Json area_json(const GdkRectangle& r, int scale) {
  return Json{{"position", {{"x", r.x * scale}, {"y", r.y * scale}}},
              {"size", {{"width", r.width * scale}, {"height", r.height * scale}}}};
}

// A monitor as the window queries answer it: its model's name (null when
// the system does not tell), its place and size, its work area and its
// scale factor, in device pixels.
Json monitor_json(GdkMonitor* monitor) {
  // GDK gives null when no primary monitor is set, and monitor_at gives null for a point outside
  // every monitor. Both reach the page as null through this check.
  if (!monitor) return Json(nullptr);
  const int scale = gdk_monitor_get_scale_factor(monitor);
  GdkRectangle geometry{};
  GdkRectangle work{};
  gdk_monitor_get_geometry(monitor, &geometry);
  gdk_monitor_get_workarea(monitor, &work);
  const char* model = gdk_monitor_get_model(monitor);
  // The monitor's own position and size sit at the top level of the answer, while the work area is
  // nested in the same form. A 1920 by 1080 geometry at scale 2 is answered as 3840 by 2160.
  Json answer = area_json(geometry, scale);
  answer["name"] = model ? Json(std::string(model)) : Json(nullptr);
  answer["workArea"] = area_json(work, scale);
  answer["scaleFactor"] = static_cast<double>(scale);
  return answer;
}

GdkDisplay* display_of(const WindowCall& c) { return gtk_widget_get_display(c.entry.window); }

// Where the pointer of the window's display is, in the screen's
// coordinates; none when the display has no pointer.
std::optional<std::pair<int, int>> pointer_position(const WindowCall& c) {
  GdkSeat* seat = gdk_display_get_default_seat(display_of(c));
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return std::nullopt;
  int x = 0, y = 0;
  // The coordinates are logical ones. `start_dragging` hands them to GTK as they are, while
  // `cursor_position` scales them for the page.
  gdk_device_get_position(pointer, nullptr, &x, &y);
  return std::pair{x, y};
}

// The monitor whose area holds the point (x, y) in device pixels; none
// when no monitor does.
GdkMonitor* monitor_at(GdkDisplay* display, double x, double y) {
  for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    const int scale = gdk_monitor_get_scale_factor(monitor);
    GdkRectangle g{};
    gdk_monitor_get_geometry(monitor, &g);
    // The near edges belong to the monitor and the far ones do not, so neighbours do not both
    // claim a shared edge. With x 0, width 1920 and scale 1, 1919 is inside and 1920 is not. Each
    // monitor's bounds use its own scale, as in monitor_json, and the first match wins.
    if (x >= g.x * scale && x < (g.x + g.width) * scale && y >= g.y * scale && y < (g.y + g.height) * scale)
      return monitor;
  }
  return nullptr;
}

// The window commands by name, every one once.
const std::map<std::string_view, WindowHandler>& window_handlers() {
  static const std::map<std::string_view, WindowHandler> table = {
      {"start_dragging",
       [](const WindowCall& c, const Reply& reply) {
         // Without a pointer the drag starts from 0, 0 instead of failing. Button 1 is the one
         // taken to be held, and GDK_CURRENT_TIME stands in because the command carries no event
         // time.
         const auto [x, y] = pointer_position(c).value_or(std::pair{0, 0});
         gtk_window_begin_move_drag(c.win, 1, x, y, GDK_CURRENT_TIME);
         reply(Json(nullptr));
       }},
      {"is_maximized",
       [](const WindowCall& c, const Reply& r) { r(Json(static_cast<bool>(gtk_window_is_maximized(c.win)))); }},
      {"available_monitors",
       [](const WindowCall& c, const Reply& r) {
         GdkDisplay* display = display_of(c);
         Json monitors = Json::array();
         for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i)
           monitors.push_back(monitor_json(gdk_display_get_monitor(display, i)));
         r(monitors);
       }},
      {"primary_monitor",
       [](const WindowCall& c, const Reply& r) { r(monitor_json(gdk_display_get_primary_monitor(display_of(c)))); }},
      {"current_monitor",
       [](const WindowCall& c, const Reply& r) {
         // Finding the monitor needs a GdkWindow, so a window not yet realized answers null.
         r(c.gdk ? monitor_json(gdk_display_get_monitor_at_window(display_of(c), c.gdk)) : Json(nullptr));
       }},
      {"monitor_from_point",
       [](const WindowCall& c, const Reply& r) {
         // Both coordinates are checked before either is read, and the error names the first bad
         // one. Fractions are accepted.
         for (const char* key : {"x", "y"}) {
           if (!c.args.contains(key) || !c.args[key].is_number()) {
             return r(make_error(ErrorCode::argument, std::string("invalid args `") + key +
                                                          "` for command `monitor_from_point`: expected a number"));
           }
         }
         r(monitor_json(monitor_at(display_of(c), c.args["x"].get<double>(), c.args["y"].get<double>())));
       }},
      {"cursor_position",
       [](const WindowCall& c, const Reply& r) {
         auto at = pointer_position(c);
         if (!at) return r(make_error(ErrorCode::platform, "the display has no pointer"));
         r(position_json(c, at->first, at->second));
       }},
      // The web views have no developer tools (developer extras are off), so
      // the toggle has nothing to open.
      {"internal_toggle_devtools", [](const WindowCall&, const Reply& r) { r(Json(nullptr)); }},
      {"maximize",
       [](const WindowCall& c, const Reply& r) {
         gtk_window_maximize(c.win);
         r(Json(nullptr));
       }},
      {"unmaximize",
       [](const WindowCall& c, const Reply& r) {
         gtk_window_unmaximize(c.win);
         r(Json(nullptr));
       }},
      {"toggle_maximize", toggle_maximize},
      {"internal_toggle_maximize", toggle_maximize},
      {"minimize",
       [](const WindowCall& c, const Reply& r) {
         gtk_window_iconify(c.win);
         r(Json(nullptr));
       }},
      {"set_focus",
       [](const WindowCall& c, const Reply& r) {
         // Presenting does more than move the focus: it also shows a hidden window and restores a
         // minimized one.
         gtk_window_present(c.win);
         r(Json(nullptr));
       }},
      {"close",
       [](const WindowCall& c, const Reply& r) {
         // The answer goes out first, because the page waiting for it may go away with the window.
         r(Json(nullptr));
         gtk_window_close(c.win);
       }},
      {"webview_size",
       [](const WindowCall& c, const Reply& r) {
         GtkAllocation a = view_allocation(c);
         r(size_json(c, a.width, a.height));
       }},
      {"webview_position",
       [](const WindowCall& c, const Reply& r) {
         // The allocation is relative to the parent, so this is the view's place inside the
         // window, not on the screen.
         GtkAllocation a = view_allocation(c);
         r(position_json(c, a.x, a.y));
       }},
      {"inner_size",
       [](const WindowCall& c, const Reply& r) {
         int width = 0, height = 0;
         // This size leaves out the window manager's frame, which `outer_size` includes.
         gtk_window_get_size(c.win, &width, &height);
         r(size_json(c, width, height));
       }},
      {"outer_size",
       [](const WindowCall& c, const Reply& r) {
         GdkRectangle frame = frame_extents(c);
         r(size_json(c, frame.width, frame.height));
       }},
      {"inner_position",
       [](const WindowCall& c, const Reply& r) {
         int x = 0, y = 0;
         // The origin is that of the window's content in screen coordinates. It stays 0, 0 until
         // the window is realized.
         if (c.gdk) gdk_window_get_origin(c.gdk, &x, &y);
         r(position_json(c, x, y));
       }},
      {"outer_position",
       [](const WindowCall& c, const Reply& r) {
         GdkRectangle frame = frame_extents(c);
         r(position_json(c, frame.x, frame.y));
       }},
      {"scale_factor", [](const WindowCall& c, const Reply& r) { r(Json(static_cast<double>(c.scale))); }},
      {"title",
       [](const WindowCall& c, const Reply& r) {
         // GTK gives null for a window without a title, and a std::string must not be built from
         // null.
         const char* title = gtk_window_get_title(c.win);
         r(Json(std::string(title ? title : "")));
       }},
      {"is_focused",
       [](const WindowCall& c, const Reply& r) { r(Json(static_cast<bool>(gtk_window_is_active(c.win)))); }},
      {"is_visible",
       [](const WindowCall& c, const Reply& r) { r(Json(static_cast<bool>(gtk_widget_get_visible(c.entry.window)))); }},
      {"is_minimized",
       [](const WindowCall& c, const Reply& r) { r(Json((c.state & GDK_WINDOW_STATE_ICONIFIED) != 0)); }},
      {"is_fullscreen",
       [](const WindowCall& c, const Reply& r) { r(Json((c.state & GDK_WINDOW_STATE_FULLSCREEN) != 0)); }},
      {"is_decorated",
       [](const WindowCall& c, const Reply& r) { r(Json(static_cast<bool>(gtk_window_get_decorated(c.win)))); }},
      {"is_resizable",
       [](const WindowCall& c, const Reply& r) { r(Json(static_cast<bool>(gtk_window_get_resizable(c.win)))); }},
      {"is_always_on_top",
       [](const WindowCall& c, const Reply& r) { r(Json((c.state & GDK_WINDOW_STATE_ABOVE) != 0)); }},
      {"is_maximizable", answer_true},
      {"is_minimizable", answer_true},
      {"is_closable", answer_true},
      {"is_enabled", answer_true},
      {"theme",
       [](const WindowCall&, const Reply& r) {
         // This must be a gboolean, since g_object_get writes through the pointer without a type
         // check. The value is the application's GTK preference for a dark theme.
         gboolean dark = FALSE;
         g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
         r(Json(dark ? "dark" : "light"));
       }},
  };
  return table;
}

}  // namespace

// The first two names are written out because window_command answers them itself, before it looks
// at the table. The rest come from the table, so a new entry there is listed without a change
// here. The views point at literals and stay valid.
std::vector<std::string_view> Shell::window_commands() {
  std::vector<std::string_view> names = {"get_all_windows", "get_all_webviews"};
  for (const auto& [name, handler] : window_handlers()) names.push_back(name);
  return names;
}

void Shell::window_command(const std::string& caller, const std::string& cmd, const Json& args, const Reply& reply) {
  std::string label = caller;
  // A command acts on the calling window unless the arguments name another: a call from "main"
  // with label "settings" works on "settings".
  if (args.contains("label") && args["label"].is_string()) label = args["label"].get<std::string>();
  // Answered before the window is looked up, so these two succeed even when the label matches no
  // window.
  if (cmd == "get_all_windows" || cmd == "get_all_webviews") {
    Json labels = Json::array();
    for (const auto& [name, w] : impl_->windows) labels.push_back(name);
    return reply(labels);
  }
  WindowEntry* w = impl_->find(label);
  // The window is checked before the command, so an unknown command for an unknown window answers
  // not_found, not refused.
  if (!w) return reply(make_error(ErrorCode::not_found, "window not found"));
  auto handler = window_handlers().find(cmd);
  if (handler == window_handlers().end()) {
    return reply(make_error(ErrorCode::refused, "plugin:window|" + cmd + " is not available in this shell"));
  }
  // Null until the window is realized, so the state is read behind a check. The scale factor comes
  // from the widget and needs no GdkWindow.
  GdkWindow* gdk = gtk_widget_get_window(w->window);
  handler->second({*w, args, GTK_WINDOW(w->window), gdk, gdk ? gdk_window_get_state(gdk) : GdkWindowState(0),
                   gtk_widget_get_scale_factor(w->window)},
                  reply);
}

}  // namespace druvo::webshell
