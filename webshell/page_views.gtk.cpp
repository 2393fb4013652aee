// The web views of isolated pages: a web context of their own (their own
// web processes, each with a memory bound), kept only while a view is, the
// watch on each view's process, and the views the shell lays over an app
// window's frame.
#include "webshell/shell_impl.gtk.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "contract/wire_shapes.hpp"
#include "platform/child_processes.hpp"

namespace druvo::webshell {

namespace {

// Each isolated page's web process is ended past this footprint (320 MiB);
// the engine measures it every poll.
constexpr MemoryBounds kPageMemory{
    .limit_mib = 320, .conservative = 0.5, .strict = 0.75, .kill = 1.0, .poll_seconds = 0.2};
// Past this much anonymous memory in RAM (its heaps) a page's process is
// ended by the shell, from outside, at each tick of its watch: the
// engine's own check runs on the page's main thread, which a script that
// allocates in one loop never gives back. Above the engine's bound, so
// that no page within that one is ended by this.
constexpr std::uint64_t kPagePrivateMemoryKiB = 480 * 1024;
// How long the isolated pages' context outlives its last view: moving from
// one page to the next keeps its processes.
constexpr guint kPageContextLingerMs = 2000;
// A page whose process has not answered a ping for this long is said not
// to respond; pings go out at most this often.
constexpr gint64 kNotRespondingUs = 2'000'000;
constexpr guint kPingEveryMs = 250;
// The world the pings run in, out of the page's reach.
constexpr const char* kWatchWorld = "druvo-watch";

constexpr const char* kNotRespondingText = "This page isn't responding.";
constexpr const char* kStopText = "Stop page";
// The controls Tab reaches in a page, in document order, less those of
// positive tab index, which come first.
#define DRUVO_TABBABLE                                                                                   \
  "const all = [...document.querySelectorAll('a[href], area[href], button:not([disabled]), "             \
  "input:not([disabled]):not([type=hidden]), select:not([disabled]), textarea:not([disabled]), iframe, " \
  "[contenteditable]:not([contenteditable=false]), [tabindex]')].filter((e) => e.tabIndex >= 0 && "      \
  "e.getClientRects().length > 0 && !e.closest('[inert]'));"                                             \
  "const items = [...all.filter((e) => e.tabIndex > 0).sort((a, b) => a.tabIndex - b.tabIndex), "        \
  "...all.filter((e) => e.tabIndex === 0)];"
constexpr const char* kFocusFirst = "(() => { " DRUVO_TABBABLE " items[0]?.focus(); })()";
constexpr const char* kFocusLast = "(() => { " DRUVO_TABBABLE " items[items.length - 1]?.focus(); })()";
#undef DRUVO_TABBABLE

// What the engine would connect to ahead of a page's asking: the host of
// a link clicked (even by a script, before the shell refuses to go
// there), of a preconnect hint or an early-hints answer, and the names it
// resolves ahead. A page's connections are only those its policy allows.
constexpr const char* kConnectsAhead[] = {"LinkPreconnect", "LinkPreconnectEarlyHints", "LinkDNSPrefetch"};

struct FeatureListUnref {
  void operator()(WebKitFeatureList* list) const { webkit_feature_list_unref(list); }
};

void connect_nothing_ahead(WebKitSettings* settings) {
  std::unique_ptr<WebKitFeatureList, FeatureListUnref> features(webkit_settings_get_all_features());
  for (gsize i = 0; i < webkit_feature_list_get_length(features.get()); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features.get(), i);
    for (const char* id : kConnectsAhead) {
      if (g_strcmp0(webkit_feature_get_identifier(feature), id) == 0)
        webkit_settings_set_feature_enabled(settings, feature, FALSE);
    }
  }
}

// The one web process among the shell's children `now` that was not among
// them `before`; none when there is not exactly one.
platform::ProcessId started_web_process(const std::vector<platform::ProcessId>& before,
                                        const std::vector<platform::ProcessId>& now) {
  platform::ProcessId found = 0;
  for (platform::ProcessId pid : now) {
    if (std::find(before.begin(), before.end(), pid) != before.end()) continue;
    auto status = platform::process_status(pid);
    if (!status || status->name.rfind("WebKitWebProc", 0) != 0) continue;
    if (found) return 0;
    found = pid;
  }
  return found;
}

const char* ended_text(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "This page was stopped because it used too much memory.";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "This page was stopped.";
    case WEBKIT_WEB_PROCESS_CRASHED:
      break;
  }
  return "This page stopped working.";
}

// The document a page window shows in place of a page that ended: the
// message alone, in the system's colours.
std::string ended_document(const std::string& text) {
  GCharPtr escaped(g_markup_escape_text(text.c_str(), -1));
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"color-scheme\" content=\"light dark\">"
         "<title>Page stopped</title></head><body style=\"font:15px "
         "system-ui,sans-serif;display:grid;place-items:center;"
         "height:100vh;margin:0\"><p role=\"alert\">" +
         std::string(escaped.get()) + "</p></body></html>";
}

void on_ping_answered(GObject* source, GAsyncResult* result, gpointer data) {
  GError* raw = nullptr;
  GObjectPtr<JSCValue> value(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &raw));
  GErrorPtr error(raw);
  // A cancelled ping's view is gone; any other answer, even an error, came
  // from a process that answers.
  if (error && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
  static_cast<PageView*>(data)->answered();
}

gboolean on_watch_tick(gpointer data) {
  static_cast<PageView*>(data)->tick();
  return G_SOURCE_CONTINUE;
}

void on_page_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<PageView*>(data)->start_watch();
}

void on_page_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
  static_cast<PageView*>(data)->ended(reason);
}

void on_responsive_changed(WebKitWebView* view, GParamSpec*, gpointer data) {
  if (!webkit_web_view_get_is_web_process_responsive(view)) static_cast<PageView*>(data)->not_responding();
}

gboolean on_page_input(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<PageView*>(data)->gesture.grant(g_get_monotonic_time());
  return FALSE;
}

gboolean on_page_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                               gpointer data) {
  auto* p = static_cast<PageView*>(data);
  return apply_navigation_rules(*p->shell, decision, type, WindowKind::isolated_page, {p->page_origin}, &p->gesture);
}

GtkWidget* on_page_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
  auto* p = static_cast<PageView*>(data);
  open_new_window_outside(*p->shell, action, WindowKind::isolated_page, {p->page_origin}, &p->gesture);
  return nullptr;
}

// The engine asks to move the focus on from a view that has it: Tab went
// past the page's last control, or Shift+Tab past its first.
gboolean on_page_focus_move(GtkWidget* view, GtkDirectionType direction, gpointer data) {
  if (!gtk_widget_has_focus(view) || (direction != GTK_DIR_TAB_FORWARD && direction != GTK_DIR_TAB_BACKWARD))
    return FALSE;
  static_cast<PageView*>(data)->leave_focus(direction == GTK_DIR_TAB_BACKWARD);
  return TRUE;
}

void on_stop_clicked(GtkButton*, gpointer data) { static_cast<PageView*>(data)->stop(); }

// The panel a page window lays over its page while the page does not
// respond: the message and a way to stop it.
GtkWidget* not_responding_panel(PageView* page) {
  GtkWidget* panel = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  gtk_widget_set_halign(panel, GTK_ALIGN_FILL);
  gtk_widget_set_valign(panel, GTK_ALIGN_FILL);
  GtkStyleContext* style = gtk_widget_get_style_context(panel);
  gtk_style_context_add_class(style, GTK_STYLE_CLASS_BACKGROUND);
  GtkWidget* label = gtk_label_new(kNotRespondingText);
  GtkWidget* stop = gtk_button_new_with_label(kStopText);
  gtk_widget_set_halign(stop, GTK_ALIGN_CENTER);
  g_signal_connect(stop, "clicked", G_CALLBACK(on_stop_clicked), page);
  GtkWidget* inner = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  gtk_widget_set_valign(inner, GTK_ALIGN_CENTER);
  gtk_widget_set_vexpand(inner, TRUE);
  gtk_box_pack_start(GTK_BOX(inner), label, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(inner), stop, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(panel), inner, TRUE, TRUE, 0);
  gtk_widget_show_all(inner);
  gtk_widget_set_no_show_all(panel, TRUE);
  return panel;
}

gboolean on_page_context_unused(gpointer data) {
  auto* shell = static_cast<Shell::Impl*>(data);
  shell->page_context_release = 0;
  if (shell->page_views == 0 && shell->page_context) {
    g_object_unref(shell->page_context);
    shell->page_context = nullptr;
  }
  return G_SOURCE_REMOVE;
}

}  // namespace

WebKitWebContext* Shell::Impl::hold_page_context() {
  if (page_context_release) g_source_remove(page_context_release);
  page_context_release = 0;
  if (!page_context) page_context = make_page_context(*this);
  ++page_views;
  return page_context;
}

void Shell::Impl::let_go_of_page_context() {
  if (--page_views > 0 || quitting) return;
  page_context_release = g_timeout_add(kPageContextLingerMs, on_page_context_unused, this);
}

WebKitWebContext* make_page_context(Shell::Impl& shell) {
  GObjectPtr<WebKitWebsiteDataManager> data(webkit_website_data_manager_new_ephemeral());
  WebKitWebContext* context = make_bounded_context(kPageMemory, data.get());
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  // The pages' scheme only: secure, with no access to any other origin.
  // The application's own scheme is not known here at all.
  const char* isolated = shell.options.isolated_scheme.c_str();
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, isolated);
  webkit_security_manager_register_uri_scheme_as_no_access(security, isolated);
  webkit_web_context_register_uri_scheme(context, isolated, serve_isolated_page_request, &shell, nullptr);
  return context;
}

PageView::PageView(Shell::Impl& s, std::string label_, std::string owner_, std::string url_, bool framed)
    : shell(&s), label(std::move(label_)), owner(std::move(owner_)), url(std::move(url_)), in_frame(framed) {
  auto id = isolated_page_id(shell->options.isolated_scheme, url);
  page_origin = isolated_page_origin(shell->options.isolated_scheme, id.value_or(""));
  view = WEBKIT_WEB_VIEW(
      g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", shell->hold_page_context(), nullptr)));
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  connect_nothing_ahead(settings);
  pings = g_cancellable_new();
  connect(view, "load-changed", G_CALLBACK(on_page_load_changed));
  connect(view, "web-process-terminated", G_CALLBACK(on_page_terminated));
  connect(view, "notify::is-web-process-responsive", G_CALLBACK(on_responsive_changed));
  connect(view, "decide-policy", G_CALLBACK(on_page_decide_policy));
  connect(view, "create", G_CALLBACK(on_page_create));
  connect(view, "button-press-event", G_CALLBACK(on_page_input));
  connect(view, "key-press-event", G_CALLBACK(on_page_input));
  if (in_frame) connect(view, "focus", G_CALLBACK(on_page_focus_move));
  else panel = not_responding_panel(this);
}

PageView::~PageView() {
  g_cancellable_cancel(pings);
  g_object_unref(pings);
  if (watch_source) g_source_remove(watch_source);
  for (auto [object, id] : signals) {
    if (g_signal_handler_is_connected(object, id)) g_signal_handler_disconnect(object, id);
  }
  if (panel) g_signal_handlers_disconnect_matched(panel, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  if (place_lookup) g_cancellable_cancel(place_lookup.get());
  if (retry_source) g_source_remove(retry_source);
  // The page's accessible and its plug hold each other.
  if (accessible_plug) atk_object_set_parent(gtk_widget_get_accessible(GTK_WIDGET(view)), nullptr);
  // The page's process is its own: ended now, rather than left to wind
  // down on its own, which a page that spins never does.
  if (state != PageState::ended) webkit_web_view_terminate_web_process(view);
  if (in_frame) gtk_widget_destroy(GTK_WIDGET(view));
  g_object_unref(view);
  shell->let_go_of_page_context();
}

void PageView::connect(gpointer object, const char* signal, GCallback handler) {
  signals.emplace_back(G_OBJECT(object), g_signal_connect(object, signal, handler, this));
}

void PageView::load() {
  // The engine starts the view's web process on this thread as the view
  // loads its first page: the child of the shell that comes with the load.
  auto before = platform::running_children();
  webkit_web_view_load_uri(view, url.c_str());
  process = started_web_process(before, platform::running_children());
}

void PageView::start_watch() {
  if (state != PageState::running || watch_source) return;
  watch_source = g_timeout_add(kPingEveryMs, on_watch_tick, this);
}

void PageView::tick() {
  if (end_if_past_memory_bound()) return;
  gint64 now = g_get_monotonic_time();
  if (!ping_out) {
    ping_out = true;
    ping_sent_at = now;
    webkit_web_view_evaluate_javascript(view, "0", -1, kWatchWorld, nullptr, pings, on_ping_answered, this);
  } else if (now - ping_sent_at > kNotRespondingUs) {
    not_responding();
  }
}

bool PageView::end_if_past_memory_bound() {
  if (!process) return false;
  auto status = platform::process_status(process);
  // Gone, or no longer the shell's: nothing of the page's to watch.
  if (!status || status->state == 'Z' ||
      status->parent != static_cast<platform::ProcessId>(platform::current_process_id())) {
    process = 0;
    return false;
  }
  if (status->private_kib.value_or(0) <= kPagePrivateMemoryKiB) return false;
  over_memory = true;
  webkit_web_view_terminate_web_process(view);
  return true;
}

void PageView::answered() {
  ping_out = false;
  if (state == PageState::not_responding) set_state(PageState::running, "");
}

void PageView::not_responding() {
  if (state == PageState::running) set_state(PageState::not_responding, kNotRespondingText);
}

void PageView::ended(WebKitWebProcessTerminationReason reason) {
  if (state == PageState::ended) return;
  process = 0;
  if (over_memory) reason = WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT;
  if (watch_source) g_source_remove(watch_source);
  watch_source = 0;
  set_state(PageState::ended, ended_text(reason));
  // A page window shows the message in the page's place, in a process of
  // its own that holds nothing of the page.
  if (!in_frame) {
    std::string document = ended_document(ended_text(reason));
    webkit_web_view_load_alternate_html(view, document.c_str(), url.c_str(), url.c_str());
  }
}

void PageView::stop() {
  if (state != PageState::ended) webkit_web_view_terminate_web_process(view);
}

void PageView::place(const GdkRectangle& where, bool visible) {
  rect = where;
  wanted_visible = visible;
  show_if_wanted();
}

bool PageView::take_focus(bool back) {
  GtkWidget* widget = GTK_WIDGET(view);
  if (!in_frame || !gtk_widget_get_visible(widget)) return false;
  tie_accessible();
  gtk_widget_grab_focus(widget);
  // Onto the control a Tab from the document's edge would reach, from the
  // watch's world, out of the page's reach.
  webkit_web_view_evaluate_javascript(view, back ? kFocusLast : kFocusFirst, -1, kWatchWorld, nullptr, nullptr, nullptr,
                                      nullptr);
  return true;
}

void PageView::show_if_wanted() {
  if (!in_frame) return;
  gtk_widget_set_visible(GTK_WIDGET(view), wanted_visible && state == PageState::running);
  if (GtkWidget* parent = gtk_widget_get_parent(GTK_WIDGET(view))) gtk_widget_queue_resize(parent);
}

void PageView::set_state(PageState next, const std::string& message) {
  state = next;
  if (in_frame) {
    // The app's page says it in the frame's place; the view gives way.
    show_if_wanted();
    const char* name = next == PageState::running          ? "running"
                       : next == PageState::not_responding ? "not-responding"
                                                           : "ended";
    shell->emit_to(owner, std::string(kIsolatedPageStateEvent),
                   Json{{"url", url}, {"state", name}, {"message", message}});
  } else if (panel) {
    gtk_widget_set_visible(panel, next == PageState::not_responding);
  }
}

// An overlay child's place: a frame's view where its page put the frame.
gboolean on_overlay_child_position(GtkOverlay*, GtkWidget* widget, GdkRectangle* allocation, gpointer data) {
  Shell::Impl* shell = static_cast<WindowEntry*>(data)->shell;
  for (auto& [label, frame] : shell->frames) {
    if (GTK_WIDGET(frame->view) == widget) {
      *allocation = frame->rect;
      return TRUE;
    }
  }
  return FALSE;
}

void PageView::leave_focus(bool back) {
  WindowEntry* w = shell->find(owner);
  if (!w || !w->view) return;
  gtk_widget_grab_focus(GTK_WIDGET(w->view));
  shell->emit_to(owner, std::string(kIsolatedPageFocusLeftEvent), Json{{"url", url}, {"back", back}});
}

gboolean on_window_focus_move(GtkWidget* window, GtkDirectionType direction, gpointer data) {
  auto* w = static_cast<WindowEntry*>(data);
  if (direction != GTK_DIR_TAB_FORWARD && direction != GTK_DIR_TAB_BACKWARD) return FALSE;
  GtkWidget* focused = gtk_window_get_focus(GTK_WINDOW(window));
  for (auto& [label, frame] : w->shell->frames) {
    if (frame->owner != w->label || GTK_WIDGET(frame->view) != focused) continue;
    frame->leave_focus(direction == GTK_DIR_TAB_BACKWARD);
    return TRUE;
  }
  return FALSE;
}

PageView* Shell::Impl::frame_for(const std::string& owner, const std::string& url) {
  for (auto& [label, frame] : frames) {
    if (frame->owner == owner && frame->url == url) return frame.get();
  }
  return nullptr;
}

void Shell::Impl::drop_frames(const std::string& owner, const std::optional<std::string>& url) {
  std::erase_if(frames,
                [&](const auto& entry) { return entry.second->owner == owner && (!url || entry.second->url == *url); });
}

Result<void> Shell::Impl::place_frame(WindowEntry& w, const std::string& url, const GdkRectangle& rect, bool visible) {
  auto id = isolated_page_id(options.isolated_scheme, url);
  if (!id || !pages->holds(*id, w.label))
    return make_error(ErrorCode::not_found, "no page of this window has the address `" + url + "`");
  if (!w.overlay) return make_error(ErrorCode::refused, "this window cannot show pages over its own");
  PageView* frame = frame_for(w.label, url);
  if (!frame) {
    auto made = std::make_unique<PageView>(*this, "isolated-frame-" + *id, w.label, url, true);
    frame = made.get();
    frames.emplace(frame->label, std::move(made));
    gtk_overlay_add_overlay(GTK_OVERLAY(w.overlay), GTK_WIDGET(frame->view));
    frame->load();
  }
  // The page measures in its own pixels; the view may be zoomed.
  double zoom = webkit_web_view_get_zoom_level(w.view);
  // Rounded to the nearest pixel, away from zero at halves: a frame scrolled
  // above or left of the view has negative coordinates.
  auto px = [zoom](double v) { return static_cast<int>(std::lround(v * zoom)); };
  frame->place(GdkRectangle{px(rect.x), px(rect.y), px(rect.width), px(rect.height)}, visible);
  frame->tie_accessible();
  return {};
}

}  // namespace druvo::webshell
