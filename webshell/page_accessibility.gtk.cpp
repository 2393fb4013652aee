// A frame's page for screen readers: the page's document, which its own web
// process puts on the accessibility bus, is tied under the element of the
// app's document that keeps the page's place, so that a screen reader
// going up from the page's controls finds that place and the dialog
// around it.
//
// Both documents live in web processes of their own; the toolkit's tree in
// this process holds each view's accessible as a socket with the view's
// document plugged in. The page's socket is given a plug of ours as its
// parent, and that plug is given the place's element as its own parent,
// the way the accessibility bridge keeps the parent of a plug embedded
// from another process. The place is found through the bus: the element
// of the app's document whose id is the view's label.
#include <atk/atk.h>

#include "webshell/shell_impl.gtk.hpp"

namespace druvo::webshell {

namespace {

constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kCollection = "org.a11y.atspi.Collection";
// The key under which the bridge keeps a plug's parent in another
// process, as "<bus name>:<object path>".
constexpr const char* kPlugParentKey = "dbus-plug-parent";
constexpr int kCallTimeoutMs = 2000;
// The app's document may not hold the place yet when the page is placed
// (it is drawn as its drawer opens): looked for again this often, so many
// times.
constexpr guint kPlaceRetryMs = 500;
constexpr int kPlaceRetries = 10;

// One lookup of a frame's place: the object reached so far and the step.
struct PlaceLookup {
  PageView* page;
  std::string bus, path;
  int step = 0;  // 0, 1: into the plugged document; 2: the place in it
};

bool cancelled(const GError* error) { return error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED); }

// The first (bus name, object path) of a reply whose first value is a
// list of references.
bool first_reference(GVariant* reply, std::string& bus, std::string& path) {
  GVariantIter* refs = nullptr;
  g_variant_get(reply, "(a(so))", &refs);
  const char* b = nullptr;
  const char* p = nullptr;
  bool found = g_variant_iter_next(refs, "(&s&o)", &b, &p);
  if (found) {
    bus = b;
    path = p;
  }
  g_variant_iter_free(refs);
  return found;
}

void on_lookup_answer(GObject* source, GAsyncResult* result, gpointer data);

void ask_next(GDBusConnection* bus, PlaceLookup* lookup, GCancellable* cancel) {
  if (lookup->step < 2) {
    g_dbus_connection_call(bus, lookup->bus.c_str(), lookup->path.c_str(), kAccessible, "GetChildren", nullptr,
                           G_VARIANT_TYPE("(a(so))"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, cancel,
                           on_lookup_answer, lookup);
    return;
  }
  // A match rule of no states, roles or interfaces and the one attribute,
  // in the bus's own layout: states and roles are bit sets of two and
  // four words.
  const gint32 zeros[4] = {0, 0, 0, 0};
  GVariantBuilder attributes;
  g_variant_builder_init(&attributes, G_VARIANT_TYPE("a{ss}"));
  g_variant_builder_add(&attributes, "{ss}", "id", lookup->page->label.c_str());
  constexpr gint32 kMatchAll = 1;
  constexpr guint32 kCanonicalOrder = 1;
  GVariant* rule =
      g_variant_new("(@aii@a{ss}i@aii@asib)", g_variant_new_fixed_array(G_VARIANT_TYPE_INT32, zeros, 2, sizeof(gint32)),
                    kMatchAll, g_variant_builder_end(&attributes), kMatchAll,
                    g_variant_new_fixed_array(G_VARIANT_TYPE_INT32, zeros, 4, sizeof(gint32)), kMatchAll,
                    g_variant_new_strv(nullptr, 0), kMatchAll, FALSE);
  g_dbus_connection_call(bus, lookup->bus.c_str(), lookup->path.c_str(), kCollection, "GetMatches",
                         g_variant_new("(@(aiia{ss}iaiiasib)uib)", rule, kCanonicalOrder, 1, TRUE),
                         G_VARIANT_TYPE("(a(so))"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, cancel,
                         on_lookup_answer, lookup);
}

void on_lookup_answer(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PlaceLookup> lookup(static_cast<PlaceLookup*>(data));
  GError* raw = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &raw);
  GErrorPtr error(raw);
  if (cancelled(error.get())) return;  // the page's view is gone
  PageView& page = *lookup->page;
  std::string bus, path;
  bool found = reply && first_reference(reply, bus, path);
  if (reply) g_variant_unref(reply);
  if (!found) return page.accessible_place_found(std::nullopt);
  if (lookup->step == 2) return page.accessible_place_found(bus + ":" + path);
  lookup->bus = bus;
  lookup->path = path;
  ++lookup->step;
  PlaceLookup* next = lookup.release();
  ask_next(G_DBUS_CONNECTION(source), next, page.place_lookup.get());
}

void on_bus_connected(GObject*, GAsyncResult* result, gpointer data) {
  GError* raw = nullptr;
  GDBusConnection* bus = g_dbus_connection_new_for_address_finish(result, &raw);
  GErrorPtr error(raw);
  if (cancelled(error.get())) return;
  auto* shell = static_cast<Shell::Impl*>(data);
  shell->a11y_bus.reset(bus);
  if (!bus) return;  // no screen reader can ask either
  for (auto& [label, frame] : shell->frames) frame->tie_accessible();
}

void on_bus_address(GObject* source, GAsyncResult* result, gpointer data) {
  GError* raw = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &raw);
  GErrorPtr error(raw);
  if (cancelled(error.get()) || !reply) return;
  auto* shell = static_cast<Shell::Impl*>(data);
  const char* address = nullptr;
  g_variant_get(reply, "(&s)", &address);
  g_dbus_connection_new_for_address(address,
                                    static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                      G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                    nullptr, shell->a11y_asking.get(), on_bus_connected, shell);
  g_variant_unref(reply);
}

void on_session_bus(GObject*, GAsyncResult* result, gpointer data) {
  GError* raw = nullptr;
  GObjectPtr<GDBusConnection> session(g_bus_get_finish(result, &raw));
  GErrorPtr error(raw);
  if (cancelled(error.get()) || !session) return;
  auto* shell = static_cast<Shell::Impl*>(data);
  g_dbus_connection_call(session.get(), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
                         G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, shell->a11y_asking.get(),
                         on_bus_address, shell);
}

gboolean on_retry_tie(gpointer data) {
  auto* page = static_cast<PageView*>(data);
  page->retry_source = 0;
  page->tie_accessible();
  return G_SOURCE_REMOVE;
}

}  // namespace

void Shell::Impl::reach_accessibility_bus() {
  if (a11y_asking) return;
  a11y_asking.reset(g_cancellable_new());
  // Where the bridge finds the bus: the address it is given, else the
  // one the session's bus launcher answers.
  if (const char* address = g_getenv("AT_SPI_BUS_ADDRESS"); address && *address) {
    g_dbus_connection_new_for_address(address,
                                      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                      nullptr, a11y_asking.get(), on_bus_connected, this);
    return;
  }
  g_bus_get(G_BUS_TYPE_SESSION, a11y_asking.get(), on_session_bus, this);
}

void PageView::tie_accessible() {
  if (!in_frame) return;
  if (place_lookup) {
    // One lookup at a time; the place may have changed since it began.
    look_again = true;
    return;
  }
  if (!shell->a11y_bus) return shell->reach_accessibility_bus();
  WindowEntry* w = shell->find(owner);
  AtkObject* app = w && w->view ? gtk_widget_get_accessible(GTK_WIDGET(w->view)) : nullptr;
  if (!app || !ATK_IS_SOCKET(app) || !atk_socket_is_occupied(ATK_SOCKET(app))) return;
  // "<bus name>:<object path>" of the app's document's root, plugged in:
  // the socket's own field (the toolkit has no call that answers it).
  std::string plugged = ATK_SOCKET(app)->embedded_plug_id;
  auto colon = plugged.find(":/");
  if (colon == std::string::npos) return;
  place_lookup.reset(g_cancellable_new());
  ask_next(shell->a11y_bus.get(), new PlaceLookup{this, plugged.substr(0, colon), plugged.substr(colon + 1)},
           place_lookup.get());
}

void PageView::accessible_place_found(const std::optional<std::string>& place) {
  place_lookup.reset();
  if (!place && !look_again && !retry_source && place_retries < kPlaceRetries) {
    ++place_retries;
    retry_source = g_timeout_add(kPlaceRetryMs, on_retry_tie, this);
  }
  if (place) {
    place_retries = 0;
    AtkObject* own = gtk_widget_get_accessible(GTK_WIDGET(view));
    if (!accessible_plug) {
      accessible_plug.reset(ATK_OBJECT(atk_plug_new()));
      atk_object_set_role(accessible_plug.get(), ATK_ROLE_FILLER);
      atk_plug_set_child(ATK_PLUG(accessible_plug.get()), own);
    }
    g_object_set_data_full(G_OBJECT(accessible_plug.get()), kPlugParentKey, g_strdup(place->c_str()), g_free);
    if (atk_object_get_parent(own) != accessible_plug.get()) atk_object_set_parent(own, accessible_plug.get());
  }
  if (look_again) {
    look_again = false;
    tie_accessible();
  }
}

}  // namespace druvo::webshell
