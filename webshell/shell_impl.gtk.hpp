#pragma once
// The shell's private parts on GTK3 and WebKitGTK 4.1, shared by its
// sources, one concern each:
//   shell.gtk.cpp           the shell itself: start, run loop, posting, events, menus
//   scheme.gtk.cpp          serving the private origin
//   bridge.gtk.cpp          the bridge's checks and the replies to the pages
//   windows.gtk.cpp         the window registry: making, watching and ending windows
//   window_commands.gtk.cpp the pages' window and event commands
//   dialogs.gtk.cpp         the native file and folder picker
//   isolated_pages.gtk.cpp  the isolated pages: serving them, their windows
//   page_views.gtk.cpp      the isolated pages' views: their context, the watch
//                           on their processes, frames laid over an app window
//   page_accessibility.gtk.cpp a frame's page under its place for screen readers
// Everything here runs on the main thread unless a function says otherwise.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>

#include "core/command_boundary.hpp"
#include "platform/process.hpp"
#include "platform/self_process.hpp"
#include "webshell/gobject_ptr.hpp"
#include "webshell/isolated_pages.hpp"
#include "webshell/navigation_policy.hpp"
#include "webshell/shell.hpp"

namespace druvo::webshell {

inline constexpr const char* kBridgeWorld = "druvo-bridge";

struct UserScriptUnref {
  void operator()(WebKitUserScript* s) const {
    if (s) webkit_user_script_unref(s);
  }
};
using UserScriptPtr = std::unique_ptr<WebKitUserScript, UserScriptUnref>;
inline constexpr const char* kHandlerName = "druvo";

// Window labels and event names: letters, digits, "-", "/", ":" and "_".
inline bool valid_name(const std::string& name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return g_ascii_isalnum(c) || c == '-' || c == '/' || c == ':' || c == '_'; });
}

// Text of a JSON value that can stand inside a script as an expression.
inline std::string js_literal(const Json& value) { return value.dump(-1, ' ', true); }

// The answer channel of one script message: WebKit's reply object and the
// context to build the answer's value in. Answers once; an answer that
// never came is given as an error so the page's promise settles.
class PendingReply {
 public:
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
  ~PendingReply() {
    if (!answered_) send(make_error(ErrorCode::platform, "the shell dropped the request"));
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  void send(const CommandResult& result) {
    if (answered_) return;
    answered_ = true;
    Json body =
        result.ok() ? Json{{"ok", true}, {"value", result.value()}} : Json{{"ok", false}, {"error", result.error()}};
    std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    GObjectPtr<JSCValue> value(jsc_value_new_string(context_, text.c_str()));
    webkit_script_message_reply_return_value(reply_, value.get());
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  bool answered_ = false;
};

struct Listener {
  std::uint32_t id;
  std::string event;
  std::uint32_t callback;
};

enum class PageState { running, not_responding, ended };

// The web view of one isolated page, in the isolated pages' own context:
// the only view of a page window, or one the shell lays over the frame an
// app window's page keeps for it. Its web process is watched: while it
// does not answer, or once it has ended, the page's place says so.
struct PageView {
  PageView(Shell::Impl& shell, std::string label, std::string owner, std::string url, bool in_frame);
  ~PageView();
  PageView(const PageView&) = delete;
  PageView& operator=(const PageView&) = delete;

  Shell::Impl* shell;
  std::string label;  // a page window's label, or "isolated-frame-<id>"
  std::string owner;  // the window the page is served to
  std::string url;
  std::string page_origin;
  bool in_frame;
  WebKitWebView* view = nullptr;  // our reference; a frame's view is also ours to destroy
  GtkWidget* panel = nullptr;     // a page window's "not responding" panel, laid over the view by the window
  PageState state = PageState::running;
  GesturePass gesture;
  GdkRectangle rect{};  // a frame's place in its window
  bool wanted_visible = false;

  void load();
  void start_watch();
  void tick();
  // Ends the page's process once it holds more memory than a page may;
  // whether it did.
  bool end_if_past_memory_bound();
  void answered();
  void not_responding();
  void ended(WebKitWebProcessTerminationReason reason);
  // Ends the page's web process at the user's word.
  void stop();
  void place(const GdkRectangle& where, bool visible);
  // Moves the keyboard focus into a frame's page, onto its first control
  // (its last when `back`), as Tab into it would; false while it is not
  // shown.
  bool take_focus(bool back);
  // The focus leaves a frame's page for the window's page, which moves it
  // on from the frame's place.
  void leave_focus(bool back);
  // Ties a frame's page's document under its place in the app's document
  // for screen readers, looking the place up again on each call (it may
  // have been made anew); once found (none: not found), the tie is made.
  void tie_accessible();
  void accessible_place_found(const std::optional<std::string>& place);
  GObjectPtr<GCancellable> place_lookup;  // the lookup under way, if any
  bool look_again = false;                // asked for again while one was under way
  guint retry_source = 0;                 // the next lookup of a place not found yet
  int place_retries = 0;
  GObjectPtr<AtkObject> accessible_plug;  // the page's accessible's parent, once tied

 private:
  void show_if_wanted();
  void set_state(PageState next, const std::string& message);
  void connect(gpointer object, const char* signal, GCallback handler);
  GCancellable* pings = nullptr;
  guint watch_source = 0;
  // The page's web process, when the shell saw it start; ended by the
  // shell past its memory bound.
  platform::ProcessId process = 0;
  bool over_memory = false;
  bool ping_out = false;
  gint64 ping_sent_at = 0;
  std::vector<std::pair<GObject*, gulong>> signals;
};

struct WindowEntry {
  Shell::Impl* shell = nullptr;
  std::string label;
  bool bridge = false;
  WindowKind kind = WindowKind::app;
  std::string page_origin;      // a page window's one isolated page
  GtkWidget* window = nullptr;  // owned by GTK's toplevel list until destroyed
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;  // our reference
  GtkWidget* box = nullptr;
  GtkWidget* overlay = nullptr;  // holds the view, and what the shell lays over it
  GtkWidget* menu_bar = nullptr;
  std::unique_ptr<PageView> page;  // a page window's page
  bool committed = false;          // the current document is committed and on the private origin
  std::vector<Listener> listeners;
  gulong message_handler = 0;
  // The entry's handlers on the view and the window, disconnected before
  // the entry is freed.
  std::vector<std::pair<GObject*, gulong>> signals;
  void connect(gpointer object, const char* signal, GCallback handler) {
    signals.emplace_back(G_OBJECT(object), g_signal_connect(object, signal, handler, this));
  }
};

// The way back to the main loop for threads that answer requests: it
// outlives the shell, and after the shell has gone it carries nothing.
struct MainLoopLink {
  std::mutex mutex;
  Shell* shell = nullptr;  // null once the shell has gone
  // Runs `work` on the main loop while the shell is there. Any thread.
  void post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex);
    if (shell) shell->post(std::move(work));
  }
};

struct Shell::Impl {
  ShellOptions options;
  Shell* owner = nullptr;
  std::shared_ptr<MainLoopLink> link = std::make_shared<MainLoopLink>();
  // Requests waiting for their answer, by id. The WebKit and JavaScript
  // objects of a reply live here, on the main thread only; the answer a
  // worker holds carries the id.
  std::map<std::uint64_t, std::unique_ptr<PendingReply>> replies;
  std::uint64_t next_reply = 1;
  WebKitWebContext* context = nullptr;  // the application's, ours
  // The isolated pages' context, ours: made with the first page view and let
  // go a moment after the last one ends, so that its web and network
  // processes run only while an agent page is shown.
  WebKitWebContext* page_context = nullptr;
  std::size_t page_views = 0;
  guint page_context_release = 0;
  std::map<std::string, std::unique_ptr<WindowEntry>> windows;
  // The views laid over app windows' frames, by label.
  std::map<std::string, std::unique_ptr<PageView>> frames;
  std::atomic<std::uint32_t> next_listener{1};
  bool running = false;
  bool quitting = false;
  std::atomic<bool> exit_asked{false};
  std::atomic<int> exit_code{0};
  guint sigterm_source = 0;
  guint sigint_source = 0;
  std::string icon_path;
  GObjectPtr<GdkPixbuf> icon;
  std::unique_ptr<IsolatedPages> pages;  // made with the shell
  // The accessibility bus, reached once a frame's page is tied under its
  // place (page_accessibility.gtk.cpp), and the asking, cancelled with the
  // shell.
  GObjectPtr<GDBusConnection> a11y_bus;
  GObjectPtr<GCancellable> a11y_asking;
  void reach_accessibility_bus();
  std::uint64_t next_page_window = 1;

  std::string origin() const { return options.scheme + "://" + options.host; }

  // The origins of the application's own pages.
  std::vector<std::string> own_origins() const {
    std::vector<std::string> out{origin()};
    if (options.trusted_dev_origin) out.push_back(*options.trusted_dev_origin);
    return out;
  }
  // What counts as the window's own pages for its navigation rules.
  std::vector<std::string> navigation_origins(const WindowEntry& w) const {
    if (w.kind == WindowKind::isolated_page) return {w.page_origin};
    return own_origins();
  }
  bool on_private_origin(const char* uri) const {
    if (uri == nullptr) return false;
    auto origins = own_origins();
    return std::any_of(origins.begin(), origins.end(), [&](const std::string& o) { return on_origin(uri, o); });
  }

  void quit(int code) {
    if (quitting) return;
    exit_code = code;
    quitting = true;
    if (running) gtk_main_quit();
  }

  WindowEntry* find(const std::string& label) {
    auto it = windows.find(label);
    return it == windows.end() ? nullptr : it->second.get();
  }
  WindowEntry* find(WebKitWebView* view) {
    for (auto& [label, w] : windows) {
      if (w->view == view) return w.get();
    }
    return nullptr;
  }
  // The view of a window, or of a frame's page, by label.
  WebKitWebView* view_of(const std::string& label) {
    if (WindowEntry* w = find(label)) return w->view;
    auto frame = frames.find(label);
    return frame == frames.end() ? nullptr : frame->second->view;
  }
  // The window an isolated page's view shows pages of; empty for none.
  std::string page_viewer(WebKitWebView* view) {
    for (auto& [label, frame] : frames) {
      if (frame->view == view) return frame->owner;
    }
    WindowEntry* w = find(view);
    return w && w->page ? w->label : std::string();
  }
  PageView* frame_for(const std::string& owner, const std::string& url);
  // Lays the view of the window's page `url` over `rect` (in the page's
  // pixels), making it the first time; hidden unless `visible`.
  Result<void> place_frame(WindowEntry& w, const std::string& url, const GdkRectangle& rect, bool visible);
  // The isolated pages' context for one more page view, made when there is
  // none; and that view's end.
  WebKitWebContext* hold_page_context();
  void let_go_of_page_context();
  // Ends the frames of `owner`'s pages: the one at `url`, or all.
  void drop_frames(const std::string& owner, const std::optional<std::string>& url = std::nullopt);

  void run_script(WindowEntry& w, const std::string& script) {
    webkit_web_view_evaluate_javascript(w.view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
  }

  void deliver(WindowEntry& w, std::uint32_t callback, const Json& message) {
    if (!w.committed || !on_private_origin(webkit_web_view_get_uri(w.view))) return;
    run_script(w, "window.__DRUVO_INTERNALS__&&window.__DRUVO_INTERNALS__.runCallback(" + std::to_string(callback) +
                      "," + js_literal(message) + ");");
  }

  void emit_to(const std::optional<std::string>& label, const std::string& event, const Json& payload) {
    for (auto& [name, w] : windows) {
      if (!w->bridge || (label && *label != name)) continue;
      for (const Listener& l : w->listeners) {
        if (l.event == event) deliver(*w, l.callback, Json{{"event", event}, {"id", l.id}, {"payload", payload}});
      }
    }
  }

  void handle_message(WindowEntry& w, JSCValue* value, WebKitScriptMessageReply* reply);
  // Main thread: sends the answer of request `id` (none: it was dropped)
  // and releases its reply.
  void finish_reply(std::uint64_t id, std::optional<CommandResult> result);
  Result<void> create_window(const WindowOptions& options);
};

// Entry points the sources hand to GLib for each other.
gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data);
void serve_scheme_request(WebKitURISchemeRequest* request, gpointer data);
void serve_isolated_page_request(WebKitURISchemeRequest* request, gpointer data);
// Answers a scheme request with `answer`.
void finish_scheme_request(WebKitURISchemeRequest* request, SchemeResponse answer);
// How a web context's processes bound their memory: the limit, the shares
// of it past which they give memory back (first what is cheap to rebuild,
// then all they can) and past which they are ended (0: never), measured
// every poll.
struct MemoryBounds {
  guint limit_mib;
  double conservative;
  double strict;
  double kill;
  double poll_seconds;
};
// A web context whose web processes keep to `bounds`, with `data` as its
// data manager, or the default data directories when null.
WebKitWebContext* make_bounded_context(const MemoryBounds& bounds, WebKitWebsiteDataManager* data);
// The isolated pages' web context, with their scheme and memory bound.
WebKitWebContext* make_page_context(Shell::Impl& shell);
// Places an app window's frames (`data`: its entry).
gboolean on_overlay_child_position(GtkOverlay*, GtkWidget* widget, GdkRectangle* allocation, gpointer data);
// An app window's Tab move: one that leaves a frame's page (Tab past its
// last control, Shift+Tab past its first) goes back to the window's page,
// which moves on from the frame's place.
gboolean on_window_focus_move(GtkWidget* window, GtkDirectionType direction, gpointer data);
// A view's navigation rules (see navigation_policy.hpp) on one of its
// policy decisions; what leaves goes to the system browser. With a
// `gesture`, only a gesture of the user's sends an address out, one each.
gboolean apply_navigation_rules(Shell::Impl& shell, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                WindowKind kind, const std::vector<std::string>& origins, GesturePass* gesture);
// The same rules for a new window a page asked for (none is ever made).
void open_new_window_outside(Shell::Impl& shell, WebKitNavigationAction* action, WindowKind kind,
                             const std::vector<std::string>& origins, GesturePass* gesture);

}  // namespace druvo::webshell
