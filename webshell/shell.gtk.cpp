// The shell on GTK3 and WebKitGTK 4.1: start, the run loop, work posted
// from other threads, events to the pages and the application menu.
#include "webshell/shell_impl.gtk.hpp"

namespace druvo::webshell {

namespace {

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
    GtkWidget* entry =
        item.id.empty() ? gtk_separator_menu_item_new() : gtk_menu_item_new_with_label(item.label.c_str());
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

gboolean on_stop_signal(gpointer data) {
  static_cast<Shell::Impl*>(data)->quit(0);
  return G_SOURCE_CONTINUE;
}

struct Posted {
  std::function<void()> work;
};

gboolean run_posted(gpointer data) {
  static_cast<Posted*>(data)->work();
  return G_SOURCE_REMOVE;
}

// Frees the work once its source is gone, whether it ran or not.
void free_posted(gpointer data) { delete static_cast<Posted*>(data); }

// The application's web process gives back caches and free memory once its
// footprint passes the first share of the limit (what is cheap to rebuild)
// and the second (all it can); it is never ended for its memory. The first
// lies just below the second: each time the engine drops its cheap caches
// it maps the fallback fonts of the pages' emoji and symbols afresh and
// never lets the earlier mappings go, which with the first at 154 MiB, where
// the process works every day, grew it by 70 MiB over 1,000 page switches.
constexpr MemoryBounds kAppMemory{.limit_mib = 512, .conservative = 0.55, .strict = 0.6, .kill = 0, .poll_seconds = 5};

struct MemorySettingsFree {
  void operator()(WebKitMemoryPressureSettings* m) const { webkit_memory_pressure_settings_free(m); }
};

}  // namespace

WebKitWebContext* make_bounded_context(const MemoryBounds& bounds, WebKitWebsiteDataManager* data) {
  std::unique_ptr<WebKitMemoryPressureSettings, MemorySettingsFree> memory(webkit_memory_pressure_settings_new());
  webkit_memory_pressure_settings_set_memory_limit(memory.get(), bounds.limit_mib);
  // Each threshold must stay below the next as it is set.
  webkit_memory_pressure_settings_set_strict_threshold(memory.get(), bounds.strict);
  webkit_memory_pressure_settings_set_conservative_threshold(memory.get(), bounds.conservative);
  webkit_memory_pressure_settings_set_kill_threshold(memory.get(), bounds.kill);
  webkit_memory_pressure_settings_set_poll_interval(memory.get(), bounds.poll_seconds);
  gpointer context = data ? g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data,
                                         "memory-pressure-settings", memory.get(), nullptr)
                          : g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "memory-pressure-settings", memory.get(), nullptr);
  return WEBKIT_WEB_CONTEXT(context);
}

Result<std::unique_ptr<Shell>> Shell::create(ShellOptions options) {
  // The DMA-BUF renderer fails on many virtual displays; leave a choice
  // made outside alone.
  setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
  if (!gtk_init_check(nullptr, nullptr)) return make_error(ErrorCode::platform, "cannot open a display");
  auto impl = std::make_unique<Impl>();
  impl->options = std::move(options);
  // Its own context rather than the default one, for the memory bounds;
  // with no data manager given it keeps the default data directories.
  impl->context = make_bounded_context(kAppMemory, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(impl->context);
  webkit_security_manager_register_uri_scheme_as_secure(security, impl->options.scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, impl->options.scheme.c_str());
  webkit_web_context_register_uri_scheme(impl->context, impl->options.scheme.c_str(), serve_scheme_request, impl.get(),
                                         nullptr);
  // Pages built from agent output live in a context of their own, apart
  // from the application's web process, made with their first view.
  impl->pages = std::make_unique<IsolatedPages>(impl->options.isolated_scheme, impl->origin());

  const IconImage& img = impl->options.icon;
  if (!img.empty() && img.rgba.size() == static_cast<size_t>(img.width) * img.height * 4) {
    GBytesPtr bytes(g_bytes_new(img.rgba.data(), img.rgba.size()));
    impl->icon.reset(
        gdk_pixbuf_new_from_bytes(bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8, img.width, img.height, img.width * 4));
  }
  std::unique_ptr<Shell> shell(new Shell(std::move(impl)));
  shell->impl_->owner = shell.get();
  shell->impl_->link->shell = shell.get();
  return shell;
}

Shell::Shell(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Shell::~Shell() {
  {
    std::lock_guard<std::mutex> lock(impl_->link->mutex);
    impl_->link->shell = nullptr;  // answers that come later have nowhere to go
  }
  impl_->quitting = true;
  while (!impl_->windows.empty()) gtk_widget_destroy(impl_->windows.begin()->second->window);
  impl_->replies.clear();  // answered as dropped, here on the main thread
  if (impl_->sigterm_source) g_source_remove(impl_->sigterm_source);
  if (impl_->sigint_source) g_source_remove(impl_->sigint_source);
  if (impl_->a11y_asking) g_cancellable_cancel(impl_->a11y_asking.get());
  impl_->frames.clear();
  if (impl_->page_context_release) g_source_remove(impl_->page_context_release);
  if (impl_->page_context) g_object_unref(impl_->page_context);
  g_object_unref(impl_->context);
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
  g_idle_add_full(G_PRIORITY_DEFAULT, run_posted, new Posted{std::move(work)}, free_posted);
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
  if (!value)
    return call->done(
        make_error(ErrorCode::platform, "the page function failed: " + error_text(error.get(), "unknown error")));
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
    WebKitWebView* view = impl->view_of(label);
    if (!view) return done(make_error(ErrorCode::not_found, "no window " + label));
    webkit_web_view_call_async_javascript_function(view, body.c_str(), static_cast<gssize>(body.size()), nullptr,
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

std::string Shell::icon_png_path() const {
  if (!impl_->icon) return {};
  if (!impl_->icon_path.empty()) return impl_->icon_path;
  std::filesystem::path dir =
      std::filesystem::path(g_get_user_runtime_dir()) / ("druvo-" + std::to_string(platform::current_process_id()));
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
