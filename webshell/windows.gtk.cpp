// The window registry: making windows, their navigation rules and focus,
// and freeing an entry when its window goes.
#include "webshell/shell_impl.gtk.hpp"

namespace druvo::webshell {

namespace {

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* w = static_cast<WindowEntry*>(data);
  // From here until the next commit the flag stays false, though the old page may still be on
  // screen. A load that fails before committing therefore leaves it false.
  if (event == WEBKIT_LOAD_STARTED) {
    w->committed = false;
  } else if (event == WEBKIT_LOAD_COMMITTED) {
    // A new document: the old page's listeners went with it. Events and
    // channel messages go only to a document of the application's origin;
    // any other page could answer to the callbacks' names itself.
    w->listeners.clear();
    w->shell->drop_frames(w->label);
    // The address is read at commit, after any server redirects, so a load that began on the
    // private origin but was redirected elsewhere yields false.
    w->committed = w->shell->on_private_origin(webkit_web_view_get_uri(view));
  } else if (event == WEBKIT_LOAD_FINISHED && w->shell->options.on_page_loaded) {
    // WebKit also reports FINISHED after a failed load, so this callback is no proof that the page
    // arrived.
    w->shell->options.on_page_loaded(w->label);
  }
}

RequestKind request_kind(WebKitPolicyDecisionType type, WebKitNavigationAction* action) {
  // Decided before the action's type is looked at: a clicked link that wants a new window is
  // new_window, not link. Whether the user made a gesture is then left to may_leave.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return RequestKind::new_window;
  switch (webkit_navigation_action_get_navigation_type(action)) {
    // A link or form counts as followed only on the user's gesture; a
    // script's click is any other navigation.
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
      return webkit_navigation_action_is_user_gesture(action) ? RequestKind::link : RequestKind::navigation;
    default:
      return RequestKind::navigation;
  }
}

// A missing request or address becomes an empty string, because building a std::string from a null
// pointer is undefined.
std::string request_uri(WebKitURIRequest* request) {
  const char* raw = request ? webkit_uri_request_get_uri(request) : nullptr;
  return raw ? raw : "";
}

// Whether an address may leave for the system browser now: always for the
// app's own windows, once per gesture of the user for an isolated page.
bool may_leave(WebKitNavigationAction* action, GesturePass* gesture) {
  if (!gesture) return true;
  // The order matters: take() comes last, so a request without a gesture does not use up the pass.
  // The action is null for response decisions, which therefore never leave when a pass is
  // required.
  return action && webkit_navigation_action_is_user_gesture(action) && gesture->take(g_get_monotonic_time());
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto* w = static_cast<WindowEntry*>(data);
  // The null pass makes may_leave answer true at once, so for these windows the verdict alone
  // decides. The origins are asked for anew at each decision.
  return apply_navigation_rules(*w->shell, decision, type, w->kind, w->shell->navigation_origins(*w), nullptr);
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
  auto* w = static_cast<WindowEntry*>(data);
  open_new_window_outside(*w->shell, action, w->kind, w->shell->navigation_origins(*w), nullptr);
  // Null tells WebKit that no view was made, so window.open gets no window even when the address
  // was opened outside.
  return nullptr;
}

gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer data) {
  auto* w = static_cast<WindowEntry*>(data);
  if (w->shell->options.on_focus_gained) w->shell->options.on_focus_gained(w->label);
  // FALSE lets GTK go on with its own focus handling; TRUE would stop it here.
  return FALSE;
}

void on_window_destroyed(GtkWidget*, gpointer data) {
  auto* w = static_cast<WindowEntry*>(data);
  Shell::Impl* shell = w->shell;
  // Copied because the entry, and its label with it, is freed below while the name is still needed
  // as the key to erase.
  std::string label = w->label;
  // These handlers hold w as a bare pointer, so they must be gone before the entry is freed. The
  // check skips ids already disconnected, for which GLib would log a warning.
  for (auto [object, id] : w->signals) {
    if (g_signal_handler_is_connected(object, id)) g_signal_handler_disconnect(object, id);
  }
  w->signals.clear();
  if (w->message_handler != 0) g_signal_handler_disconnect(w->content, w->message_handler);
  if (w->bridge) {
    webkit_user_content_manager_unregister_script_message_handler_in_world(w->content, kHandlerName, kBridgeWorld);
  }
  // Drops the reference that create_window got from webkit_user_content_manager_new. It comes
  // after the handler calls above, which still need the manager.
  g_object_unref(w->content);
  shell->drop_frames(label);
  w->page.reset();
  shell->pages->forget_window(label);
  shell->windows.erase(label);  // frees w
  // The default of the shell: the last window closing ends the application.
  if (shell->windows.empty()) shell->quit(0);
}

}  // namespace

// Every navigation, new-window request and top document of a view passes
// its navigation rules.
gboolean apply_navigation_rules(Shell::Impl& shell, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                WindowKind kind, const std::vector<std::string>& origins, GesturePass* gesture) {
  RequestKind request;
  std::string uri;
  WebKitNavigationAction* action = nullptr;
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    // Responses for subframes and subresources pass without a verdict; only the top document is
    // checked again here, by the address it was finally served from.
    if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
    request = RequestKind::main_document;
    uri = request_uri(webkit_response_policy_decision_get_request(response));
  } else {
    action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    request = request_kind(type, action);
    uri = request_uri(webkit_navigation_action_get_request(action));
  }
  switch (decide_navigation(uri, request, kind, origins)) {
    case NavigationVerdict::proceed:
      return FALSE;  // WebKit's own handling
    case NavigationVerdict::open_outside:
      // The load is cancelled before asking whether the address may leave, so a request without a
      // valid gesture goes nowhere at all rather than loading in the view.
      webkit_policy_decision_ignore(decision);
      if (may_leave(action, gesture) && shell.options.open_outside) shell.options.open_outside(uri);
      return TRUE;
    case NavigationVerdict::refuse:
      webkit_policy_decision_ignore(decision);
      return TRUE;
  }
  return FALSE;
}

// window.open asks for a new view through the "create" signal rather than
// a policy decision: the same rules apply, and no view is ever made.
void open_new_window_outside(Shell::Impl& shell, WebKitNavigationAction* action, WindowKind kind,
                             const std::vector<std::string>& origins, GesturePass* gesture) {
  std::string uri = request_uri(webkit_navigation_action_get_request(action));
  if (decide_navigation(uri, RequestKind::new_window, kind, origins) == NavigationVerdict::open_outside &&
      may_leave(action, gesture) && shell.options.open_outside) {
    shell.options.open_outside(uri);
  }
}

Result<void> Shell::Impl::create_window(const WindowOptions& o) {
  if (quitting) return make_error(ErrorCode::busy, "the application is exiting");
  if (!valid_name(o.label)) return make_error(ErrorCode::argument, "window label `" + o.label + "` is not valid");
  if (windows.count(o.label) != 0)
    return make_error(ErrorCode::refused, "a window with label `" + o.label + "` already exists");

  auto entry = std::make_unique<WindowEntry>();
  // The signal handlers get this bare pointer as their data. It stays valid when the unique_ptr
  // moves into the map, since only ownership moves, not the entry.
  WindowEntry* w = entry.get();
  w->shell = this;
  w->label = o.label;
  w->bridge = o.bridge && !o.external && !o.isolated_page;
  if (o.isolated_page) {
    auto id = isolated_page_id(options.isolated_scheme, o.url);
    if (!id) return make_error(ErrorCode::argument, "`" + o.url + "` is not an isolated page's address");
    w->kind = WindowKind::isolated_page;
    w->page_origin = isolated_page_origin(options.isolated_scheme, *id);
  } else {
    w->kind = o.external && !o.bridge ? WindowKind::preview : WindowKind::app;
  }
  w->content = webkit_user_content_manager_new();

  if (w->bridge) {
    const std::string allowed = origin() + "/*";
    const std::string dev_allowed = options.trusted_dev_origin.value_or(allowed) + "/*";
    // WebKit reads the list up to the null. The pointers borrow from the two strings above, which
    // must outlive the making of both scripts.
    const char* allow_list[] = {allowed.c_str(), dev_allowed.c_str(), nullptr};
    // The label is set first, so the scripts that follow can read it as soon as they run.
    std::string page = "window.__DRUVO_WINDOW_LABEL__=" + js_literal(o.label) + ";\n" + bridge_page_script();
    // The newline ends a trailing line comment in the script before, and the semicolon ends a
    // statement left open, so neither swallows the next script.
    for (const std::string& s : options.page_scripts) page += "\n;" + s;
    UserScriptPtr page_script(webkit_user_script_new(page.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr));
    webkit_user_content_manager_add_script(w->content, page_script.get());
    // The relay runs in a script world of its own: it shares the DOM with the page but not its
    // globals. The message handler is registered only in that world, so page scripts do not see
    // it.
    UserScriptPtr relay(webkit_user_script_new_for_world(
        bridge_relay_script().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld, allow_list, nullptr));
    webkit_user_content_manager_add_script(w->content, relay.get());
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(w->content, kHandlerName,
                                                                                kBridgeWorld)) {
      // on_window_destroyed, which normally drops this reference, is not connected yet, so the
      // failure path must do it.
      g_object_unref(w->content);
      return make_error(ErrorCode::platform, "could not register the bridge's message handler");
    }
    // The signal's detail must match the name the handler was registered under, or no message
    // arrives. The id is kept apart from w->signals and disconnected on its own.
    w->message_handler =
        g_signal_connect(w->content, "script-message-with-reply-received::druvo", G_CALLBACK(on_script_message), w);
  }

  if (o.isolated_page) {
    // In the isolated pages' context, watched, with rules of its own.
    w->page = std::make_unique<PageView>(*this, o.label, o.label, o.url, false);
    w->view = w->page->view;
  } else {
    // The manager can be given only at construction. The view takes its own reference, separate
    // from the one held in w->content.
    w->view = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", w->content, nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(w->view);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  }

  w->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(w->window), o.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(w->window), o.width, o.height);
  gtk_window_set_role(GTK_WINDOW(w->window), o.label.c_str());
  // Setting one minimum is enough; the other falls back to 1. A min_width of 400 alone gives a
  // minimum of 400 by 1.
  if (o.min_width || o.min_height) {
    GdkGeometry hints{};
    hints.min_width = o.min_width.value_or(1);
    hints.min_height = o.min_height.value_or(1);
    gtk_window_set_geometry_hints(GTK_WINDOW(w->window), nullptr, &hints, GDK_HINT_MIN_SIZE);
  }
  if (icon) gtk_window_set_icon(GTK_WINDOW(w->window), icon.get());

  w->box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  w->overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(w->overlay), GTK_WIDGET(w->view));
  gtk_box_pack_start(GTK_BOX(w->box), w->overlay, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(w->window), w->box);
  if (w->page) {
    gtk_overlay_add_overlay(GTK_OVERLAY(w->overlay), w->page->panel);
  } else {
    w->connect(w->overlay, "get-child-position", G_CALLBACK(on_overlay_child_position));
    w->connect(w->window, "focus", G_CALLBACK(on_window_focus_move));
    w->connect(w->view, "decide-policy", G_CALLBACK(on_decide_policy));
    w->connect(w->view, "create", G_CALLBACK(on_create));
  }
  w->connect(w->view, "load-changed", G_CALLBACK(on_load_changed));
  w->connect(w->window, "focus-in-event", G_CALLBACK(on_focus_in));
  // From here on, destroying the window is what cleans up the entry.
  w->connect(w->window, "destroy", G_CALLBACK(on_window_destroyed));

  // The entry is registered and its handlers connected before loading starts, so the first
  // navigation already passes the rules. After the move `entry` is null; only w may be used.
  windows.emplace(o.label, std::move(entry));
  if (w->page) {
    w->page->load();
  } else {
    // A local url is relative to the origin: "index.html" becomes origin() + "/index.html". An
    // external one is used as given.
    std::string address = o.external ? o.url : origin() + "/" + o.url;
    webkit_web_view_load_uri(w->view, address.c_str());
  }
  // A page window's page has the keyboard from the start.
  if (w->page) gtk_widget_grab_focus(GTK_WIDGET(w->view));
  gtk_widget_show_all(w->window);
  return {};
}

}  // namespace druvo::webshell
