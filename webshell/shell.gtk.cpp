// The shell on GTK3 and WebKitGTK 4.1: windows, the private scheme, the
// bridge's transport in its isolated script world, events to the pages.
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

#include "core/json_limits.hpp"
#include "webshell/gobject_ptr.hpp"
#include "webshell/navigation_policy.hpp"
#include "webshell/shell.hpp"

namespace druvo::webshell {
namespace {

constexpr const char* kBridgeWorld = "druvo-bridge";
constexpr const char* kHandlerName = "druvo";

// Window labels and event names: letters, digits, "-", "/", ":" and "_".
bool valid_name(const std::string& name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return g_ascii_isalnum(c) || c == '-' || c == '/' || c == ':' || c == '_';
  });
}

// Text of a JSON value that can stand inside a script as an expression.
std::string js_literal(const Json& value) { return value.dump(-1, ' ', true); }

// The answer channel of one script message: WebKit's reply object and the
// context to build the answer's value in. Answers once; an answer that
// never came is given as an error so the page's promise settles.
class PendingReply {
 public:
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
  ~PendingReply() {
    if (!answered_) send(make_error("the shell dropped the request"));
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  void send(const CommandResult& result) {
    if (answered_) return;
    answered_ = true;
    Json body = result.ok() ? Json{{"ok", true}, {"value", result.value()}} : Json{{"ok", false}, {"error", result.error()}};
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

}  // namespace

struct WindowEntry {
  Shell::Impl* shell = nullptr;
  std::string label;
  bool bridge = false;
  WindowKind kind = WindowKind::app;
  GtkWidget* window = nullptr;  // owned by GTK's toplevel list until destroyed
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;  // our reference
  GtkWidget* box = nullptr;
  GtkWidget* menu_bar = nullptr;
  bool committed = false;  // the current document is committed and on the private origin
  std::vector<Listener> listeners;
  gulong message_handler = 0;
};

struct Shell::Impl {
  ShellOptions options;
  Shell* owner = nullptr;
  WebKitWebContext* context = nullptr;  // the default context, not ours
  std::map<std::string, std::unique_ptr<WindowEntry>> windows;
  std::atomic<std::uint32_t> next_listener{1};
  bool running = false;
  bool quitting = false;
  std::atomic<bool> exit_asked{false};
  std::atomic<int> exit_code{0};
  guint sigterm_source = 0;
  guint sigint_source = 0;
  std::string icon_path;
  GObjectPtr<GdkPixbuf> icon;

  std::string origin() const { return options.scheme + "://" + options.host; }

  // The origins of the application's own pages.
  std::vector<std::string> own_origins() const {
    std::vector<std::string> out{origin()};
    if (options.trusted_dev_origin) out.push_back(*options.trusted_dev_origin);
    return out;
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
  Result<void> create_window(const WindowOptions& options);
};

namespace {

gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
  auto* w = static_cast<WindowEntry*>(data);
  w->shell->handle_message(*w, value, reply);
  return TRUE;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* w = static_cast<WindowEntry*>(data);
  if (event == WEBKIT_LOAD_STARTED) {
    w->committed = false;
  } else if (event == WEBKIT_LOAD_COMMITTED) {
    // A new document: the old page's listeners went with it. Events and
    // channel messages go only to a document of the application's origin;
    // any other page could answer to the callbacks' names itself.
    w->listeners.clear();
    w->committed = w->shell->on_private_origin(webkit_web_view_get_uri(view));
  }
}

RequestKind request_kind(WebKitPolicyDecisionType type, WebKitNavigationAction* action) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return RequestKind::new_window;
  switch (webkit_navigation_action_get_navigation_type(action)) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
      return RequestKind::link;
    default:
      return RequestKind::navigation;
  }
}

// Every navigation, new-window request and top document of a window passes
// the window's navigation rules; what leaves the window goes to the system
// browser.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto* w = static_cast<WindowEntry*>(data);
  RequestKind kind;
  WebKitURIRequest* request = nullptr;
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
    kind = RequestKind::main_document;
    request = webkit_response_policy_decision_get_request(response);
  } else {
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    kind = request_kind(type, action);
    request = webkit_navigation_action_get_request(action);
  }
  const char* raw = request ? webkit_uri_request_get_uri(request) : nullptr;
  std::string uri = raw ? raw : "";
  switch (decide_navigation(uri, kind, w->kind, w->shell->own_origins())) {
    case NavigationVerdict::proceed:
      return FALSE;  // WebKit's own handling
    case NavigationVerdict::open_outside:
      webkit_policy_decision_ignore(decision);
      if (w->shell->options.open_outside) w->shell->options.open_outside(uri);
      return TRUE;
    case NavigationVerdict::refuse:
      webkit_policy_decision_ignore(decision);
      return TRUE;
  }
  return FALSE;
}

// window.open asks for a new view here rather than through a policy
// decision: the same rules apply, and no view is ever made.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
  auto* w = static_cast<WindowEntry*>(data);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* raw = request ? webkit_uri_request_get_uri(request) : nullptr;
  std::string uri = raw ? raw : "";
  if (decide_navigation(uri, RequestKind::new_window, w->kind, w->shell->own_origins()) ==
          NavigationVerdict::open_outside &&
      w->shell->options.open_outside) {
    w->shell->options.open_outside(uri);
  }
  return nullptr;
}

gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer data) {
  auto* w = static_cast<WindowEntry*>(data);
  if (w->shell->options.on_focus_gained) w->shell->options.on_focus_gained(w->label);
  return FALSE;
}

void on_window_destroyed(GtkWidget*, gpointer data) {
  auto* w = static_cast<WindowEntry*>(data);
  Shell::Impl* shell = w->shell;
  std::string label = w->label;
  if (w->message_handler != 0) g_signal_handler_disconnect(w->content, w->message_handler);
  webkit_user_content_manager_unregister_script_message_handler_in_world(w->content, kHandlerName, kBridgeWorld);
  g_object_unref(w->content);
  shell->windows.erase(label);  // frees w
  // The default of the shell: the last window closing ends the application.
  if (shell->windows.empty()) shell->quit(0);
}

void on_menu_item_activated(GtkMenuItem* item, gpointer data) {
  auto* shell = static_cast<Shell::Impl*>(data);
  const char* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), "druvo-item-id"));
  if (id && shell->options.on_menu_item) shell->options.on_menu_item(id);
}

GtkWidget* build_menu_bar(Shell::Impl& shell, const MenuSpec& spec) {
  GtkWidget* bar = gtk_menu_bar_new();
  GtkWidget* top = gtk_menu_item_new_with_label(spec.title.c_str());
  GtkWidget* menu = gtk_menu_new();
  for (const MenuItem& item : spec.items) {
    GtkWidget* entry = item.id.empty() ? gtk_separator_menu_item_new() : gtk_menu_item_new_with_label(item.label.c_str());
    if (!item.id.empty()) {
      gtk_widget_set_name(entry, item.id.c_str());
      g_object_set_data_full(G_OBJECT(entry), "druvo-item-id", g_strdup(item.id.c_str()), g_free);
      g_signal_connect(entry, "activate", G_CALLBACK(on_menu_item_activated), &shell);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
  }
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
  return bar;
}

void serve_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* shell = static_cast<Shell::Impl*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  SchemeResponse answer;
  if (shell->options.serve) {
    answer = shell->options.serve(uri ? uri : "");
  } else {
    answer = {500, "text/plain", {}, "no assets in this shell"};
  }
  GBytes* bytes = g_bytes_new(answer.body.data(), answer.body.size());
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  g_bytes_unref(bytes);
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(answer.body.size())));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status), nullptr);
  if (!answer.content_type.empty()) webkit_uri_scheme_response_set_content_type(response.get(), answer.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : answer.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  if (!answer.content_type.empty()) soup_message_headers_replace(headers, "Content-Type", answer.content_type.c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

gboolean on_stop_signal(gpointer data) {
  static_cast<Shell::Impl*>(data)->quit(0);
  return G_SOURCE_CONTINUE;
}

struct Posted {
  std::function<void()> work;
};

gboolean run_posted(gpointer data) {
  std::unique_ptr<Posted> posted(static_cast<Posted*>(data));
  posted->work();
  return G_SOURCE_REMOVE;
}

}  // namespace

void Shell::Impl::handle_message(WindowEntry& w, JSCValue* value, WebKitScriptMessageReply* reply) {
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));
  // Only windows the shell made with the bridge, showing the private origin.
  if (!w.bridge) {
    pending->send(make_error("this window has no bridge"));
    return;
  }
  if (!on_private_origin(webkit_web_view_get_uri(w.view))) {
    pending->send(make_error("the page is not on the application's origin"));
    return;
  }
  Json message;
  if (jsc_value_is_string(value)) {
    GCharPtr text(jsc_value_to_string(value));
    // Bounded: deeper nesting would overflow the stack wherever it is copied.
    message = json_limits::parse_bounded(text ? text.get() : "");
  }
  if (!message.is_object() || !message.contains("cmd") || !message["cmd"].is_string()) {
    pending->send(make_error("malformed request"));
    return;
  }
  PageRequest request{w.label, true, message["cmd"].get<std::string>(),
                      message.contains("args") ? message["args"] : Json::object()};
  Shell* shell = owner;
  Reply answer = [shell, pending](CommandResult result) {
    auto shared = std::make_shared<CommandResult>(std::move(result));
    shell->post([pending, shared] { pending->send(*shared); });
  };
  if (!options.on_request) {
    answer(make_error("Command " + request.cmd + " not found"));
    return;
  }
  options.on_request(std::move(request), std::move(answer));
}

Result<void> Shell::Impl::create_window(const WindowOptions& o) {
  if (quitting) return make_error("the application is exiting");
  if (!valid_name(o.label)) return make_error("window label `" + o.label + "` is not valid");
  if (windows.count(o.label) != 0) return make_error("a window with label `" + o.label + "` already exists");

  auto entry = std::make_unique<WindowEntry>();
  WindowEntry* w = entry.get();
  w->shell = this;
  w->label = o.label;
  w->bridge = o.bridge && !o.external;
  w->kind = o.external && !o.bridge ? WindowKind::preview : WindowKind::app;
  w->content = webkit_user_content_manager_new();

  if (w->bridge) {
    const std::string allowed = origin() + "/*";
    const std::string dev_allowed = options.trusted_dev_origin.value_or(allowed) + "/*";
    const char* allow_list[] = {allowed.c_str(), dev_allowed.c_str(), nullptr};
    std::string page = "window.__DRUVO_WINDOW_LABEL__=" + js_literal(o.label) + ";\n" + bridge_page_script();
    for (const std::string& s : options.page_scripts) page += "\n;" + s;
    GObjectPtr<WebKitUserScript> page_script(nullptr);
    WebKitUserScript* ps = webkit_user_script_new(page.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                  WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
    webkit_user_content_manager_add_script(w->content, ps);
    webkit_user_script_unref(ps);
    WebKitUserScript* relay = webkit_user_script_new_for_world(
        bridge_relay_script().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
        kBridgeWorld, allow_list, nullptr);
    webkit_user_content_manager_add_script(w->content, relay);
    webkit_user_script_unref(relay);
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(w->content, kHandlerName, kBridgeWorld)) {
      g_object_unref(w->content);
      return make_error("could not register the bridge's message handler");
    }
    w->message_handler = g_signal_connect(w->content, "script-message-with-reply-received::druvo",
                                          G_CALLBACK(on_script_message), w);
  }

  w->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                         w->content, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(w->view);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);

  w->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(w->window), o.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(w->window), o.width, o.height);
  gtk_window_set_role(GTK_WINDOW(w->window), o.label.c_str());
  if (o.min_width || o.min_height) {
    GdkGeometry hints{};
    hints.min_width = o.min_width.value_or(1);
    hints.min_height = o.min_height.value_or(1);
    gtk_window_set_geometry_hints(GTK_WINDOW(w->window), nullptr, &hints, GDK_HINT_MIN_SIZE);
  }
  if (icon) gtk_window_set_icon(GTK_WINDOW(w->window), icon.get());

  w->box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(w->box), GTK_WIDGET(w->view), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(w->window), w->box);

  g_signal_connect(w->view, "load-changed", G_CALLBACK(on_load_changed), w);
  g_signal_connect(w->view, "decide-policy", G_CALLBACK(on_decide_policy), w);
  g_signal_connect(w->view, "create", G_CALLBACK(on_create), w);
  g_signal_connect(w->window, "focus-in-event", G_CALLBACK(on_focus_in), w);
  g_signal_connect(w->window, "destroy", G_CALLBACK(on_window_destroyed), w);

  windows.emplace(o.label, std::move(entry));
  std::string address = o.external ? o.url : origin() + "/" + o.url;
  webkit_web_view_load_uri(w->view, address.c_str());
  gtk_widget_show_all(w->window);
  return {};
}

Result<std::unique_ptr<Shell>> Shell::create(ShellOptions options) {
  // The DMA-BUF renderer fails on many virtual displays; leave a choice
  // made outside alone.
  setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
  if (!gtk_init_check(nullptr, nullptr)) return make_error("cannot open a display");
  auto impl = std::make_unique<Impl>();
  impl->options = std::move(options);
  impl->context = webkit_web_context_get_default();
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(impl->context);
  webkit_security_manager_register_uri_scheme_as_secure(security, impl->options.scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, impl->options.scheme.c_str());
  webkit_web_context_register_uri_scheme(impl->context, impl->options.scheme.c_str(), serve_scheme_request, impl.get(),
                                         nullptr);

  const IconImage& img = impl->options.icon;
  if (!img.empty() && img.rgba.size() == static_cast<size_t>(img.width) * img.height * 4) {
    GBytes* bytes = g_bytes_new(img.rgba.data(), img.rgba.size());
    impl->icon.reset(gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, img.width, img.height, img.width * 4));
    g_bytes_unref(bytes);
  }
  std::unique_ptr<Shell> shell(new Shell(std::move(impl)));
  shell->impl_->owner = shell.get();
  return shell;
}

Shell::Shell(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Shell::~Shell() {
  impl_->quitting = true;
  while (!impl_->windows.empty()) gtk_widget_destroy(impl_->windows.begin()->second->window);
  if (impl_->sigterm_source) g_source_remove(impl_->sigterm_source);
  if (impl_->sigint_source) g_source_remove(impl_->sigint_source);
  if (!impl_->icon_path.empty()) {
    std::error_code ec;
    std::filesystem::remove(impl_->icon_path, ec);
  }
}

std::string Shell::origin() const { return impl_->origin(); }

int Shell::run(const std::vector<WindowOptions>& windows) {
  impl_->sigterm_source = g_unix_signal_add(SIGTERM, on_stop_signal, impl_.get());
  impl_->sigint_source = g_unix_signal_add(SIGINT, on_stop_signal, impl_.get());
  for (const WindowOptions& w : windows) {
    if (auto made = impl_->create_window(w); !made) {
      std::string line = "Failed to setup app: " + made.error() + "\n";
      std::fputs(line.c_str(), stderr);
      return 1;
    }
  }
  if (impl_->options.on_ready) impl_->options.on_ready();
  if (impl_->exit_asked) impl_->quit(impl_->exit_code);
  if (!impl_->quitting) {
    impl_->running = true;
    gtk_main();
    impl_->running = false;
  }
  // The windows go before the exit steps, so their web processes end too.
  while (!impl_->windows.empty()) gtk_widget_destroy(impl_->windows.begin()->second->window);
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  return impl_->exit_code;
}

Result<void> Shell::create_window(const WindowOptions& options) { return impl_->create_window(options); }

void Shell::pump_until(const std::function<bool()>& done) {
  impl_->quitting = true;
  while (!done()) g_main_context_iteration(nullptr, TRUE);
}

bool Shell::has_window(const std::string& label) const { return impl_->windows.count(label) != 0; }

bool Shell::show_and_focus(const std::string& label) {
  WindowEntry* w = impl_->find(label);
  if (!w) return false;
  gtk_widget_show(w->window);
  gtk_window_deiconify(GTK_WINDOW(w->window));
  gtk_window_present(GTK_WINDOW(w->window));
  return true;
}

bool Shell::focus(const std::string& label) {
  WindowEntry* w = impl_->find(label);
  if (!w) return false;
  GdkWindow* gdk = gtk_widget_get_window(w->window);
  bool minimised = gdk && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_ICONIFIED);
  if (!gtk_widget_get_visible(w->window) || minimised) return false;
  gtk_window_present(GTK_WINDOW(w->window));
  return true;
}

bool Shell::set_app_menu(const std::string& label, const MenuSpec& menu) {
  WindowEntry* w = impl_->find(label);
  if (!w) return false;
  if (w->menu_bar) gtk_widget_destroy(w->menu_bar);
  w->menu_bar = build_menu_bar(*impl_, menu);
  gtk_box_pack_start(GTK_BOX(w->box), w->menu_bar, FALSE, FALSE, 0);
  gtk_box_reorder_child(GTK_BOX(w->box), w->menu_bar, 0);
  gtk_widget_show_all(w->menu_bar);
  return true;
}

void Shell::post(std::function<void()> work) {
  g_idle_add_full(G_PRIORITY_DEFAULT, run_posted, new Posted{std::move(work)}, nullptr);
}

void Shell::emit(const std::string& event, const Json& payload) {
  Impl* impl = impl_.get();
  post([impl, event, payload] { impl->emit_to(std::nullopt, event, payload); });
}

void Shell::send_to_callback(const std::string& label, std::uint32_t callback, const Json& message) {
  Impl* impl = impl_.get();
  post([impl, label, callback, message] {
    if (WindowEntry* w = impl->find(label)) impl->deliver(*w, callback, message);
  });
}

namespace {

struct PageCall {
  std::function<void(Result<std::string>)> done;
};

void page_call_finished(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PageCall> call(static_cast<PageCall*>(data));
  GError* raw = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &raw);
  GErrorPtr error(raw);
  if (!value) return call->done(make_error("the page function failed: " + error_text(error.get(), "unknown error")));
  GObjectPtr<JSCValue> owned(value);
  if (jsc_value_is_undefined(value)) return call->done(std::string("null"));
  GCharPtr json(jsc_value_to_json(value, 0));
  call->done(json ? std::string(json.get()) : std::string("null"));
}

}  // namespace

void Shell::call_page_function(const std::string& label, const std::string& body,
                               std::function<void(Result<std::string>)> done) {
  Impl* impl = impl_.get();
  post([impl, label, body, done = std::move(done)]() mutable {
    WindowEntry* w = impl->find(label);
    if (!w) return done(make_error("no window " + label));
    webkit_web_view_call_async_javascript_function(w->view, body.c_str(), static_cast<gssize>(body.size()), nullptr,
                                                   nullptr, nullptr, nullptr, page_call_finished,
                                                   new PageCall{std::move(done)});
  });
}

void Shell::request_exit(int code) {
  impl_->exit_asked = true;
  impl_->exit_code = code;
  Impl* impl = impl_.get();
  post([impl, code] { impl->quit(code); });
}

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

namespace {

struct PickJob {
  std::function<void(std::vector<std::string>)> done;
};

void on_pick_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<PickJob> job(static_cast<PickJob*>(data));
  std::vector<std::string> paths;
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    for (GSList* f = files; f; f = f->next) {
      paths.emplace_back(static_cast<char*>(f->data));
      g_free(f->data);
    }
    g_slist_free(files);
  }
  g_object_unref(dialog);
  job->done(std::move(paths));
}

}  // namespace

void Shell::pick(const PickOptions& o, std::function<void(std::vector<std::string>)> done) {
  GtkWindow* parent = nullptr;
  if (WindowEntry* w = impl_->find("main")) parent = GTK_WINDOW(w->window);
  GtkFileChooserAction action = o.save        ? GTK_FILE_CHOOSER_ACTION_SAVE
                                : o.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                              : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(o.title ? o.title->c_str() : nullptr, parent, action, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), FALSE);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), o.multiple && !o.save);
  if (o.default_path) {
    std::filesystem::path p(*o.default_path);
    if (o.save) {
      if (p.has_parent_path()) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), p.parent_path().c_str());
      gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), p.filename().c_str());
    } else {
      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), p.c_str());
    }
  }
  g_signal_connect(dialog, "response", G_CALLBACK(on_pick_response), new PickJob{std::move(done)});
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

std::string Shell::icon_png_path() const {
  if (!impl_->icon) return {};
  if (!impl_->icon_path.empty()) return impl_->icon_path;
  std::filesystem::path dir = std::filesystem::path(g_get_user_runtime_dir()) / ("druvo-" + std::to_string(getpid()));
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string path = (dir / "druvo.png").string();
  GError* raw = nullptr;
  if (!gdk_pixbuf_save(impl_->icon.get(), path.c_str(), "png", &raw, nullptr)) {
    GErrorPtr error(raw);
    return {};
  }
  impl_->icon_path = path;
  return path;
}

}  // namespace druvo::webshell
