#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <filesystem>

#include "webshell/gobject_ptr.hpp"
#include "webshell/tray.hpp"

namespace druvo::webshell {

struct Tray::Impl {
  TrayOptions options;
  AppIndicator* indicator = nullptr;
  GtkWidget* menu = nullptr;  // our reference (sunk)
  ~Impl() {
    if (indicator) g_object_unref(indicator);
    if (menu) g_object_unref(menu);
  }
};

namespace {

void on_item(GtkMenuItem* item, gpointer data) {
  auto* impl = static_cast<Tray::Impl*>(data);
  const char* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), "druvo-item-id"));
  if (id && impl->options.on_item) impl->options.on_item(id);
}

// Without a status-notifier host on the bus the indicator falls back to a
// status icon and then adds its icon folder to the default icon theme's
// search path, if missing. Its check for the folder does not stop at the end
// of the list: when the folder is missing it reads on past the terminating
// null for as long as it meets null words, up to an unmapped page, and the
// client dies in the main loop (reliably so under AddressSanitizer). With
// the folder already on the path, spelt as the indicator is given it, that
// check finds it within the list.
void put_on_icon_search_path(const std::string& folder) {
  GtkIconTheme* theme = gtk_icon_theme_get_default();
  if (!theme) return;
  gchar** raw = nullptr;
  gint count = 0;
  gtk_icon_theme_get_search_path(theme, &raw, &count);
  GStrvPtr paths(raw);
  for (gint i = 0; i < count; ++i) {
    if (paths.get()[i] && folder == paths.get()[i]) return;
  }
  gtk_icon_theme_append_search_path(theme, folder.c_str());
}

}  // namespace

Result<std::unique_ptr<Tray>> Tray::create(TrayOptions options) {
  if (options.icon_png.empty()) return make_error(ErrorCode::not_found, "no app icon for tray");
  auto impl = std::make_unique<Impl>();
  impl->options = std::move(options);
  impl->menu = gtk_menu_new();
  g_object_ref_sink(impl->menu);
  for (const MenuItem& item : impl->options.menu.items) {
    GtkWidget* entry =
        item.id.empty() ? gtk_separator_menu_item_new() : gtk_menu_item_new_with_label(item.label.c_str());
    if (!item.id.empty()) {
      g_object_set_data_full(G_OBJECT(entry), "druvo-item-id", g_strdup(item.id.c_str()), g_free);
      g_signal_connect(entry, "activate", G_CALLBACK(on_item), impl.get());
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(impl->menu), entry);
  }
  gtk_widget_show_all(impl->menu);

  std::filesystem::path icon(impl->options.icon_png);
  const std::string folder = icon.parent_path().string();
  put_on_icon_search_path(folder);
  impl->indicator = app_indicator_new_with_path(impl->options.id.c_str(), icon.stem().c_str(),
                                                APP_INDICATOR_CATEGORY_APPLICATION_STATUS, folder.c_str());
  if (!impl->indicator) return make_error(ErrorCode::platform, "the tray icon could not be created");
  app_indicator_set_title(impl->indicator, impl->options.tooltip.c_str());
  app_indicator_set_menu(impl->indicator, GTK_MENU(impl->menu));
  app_indicator_set_status(impl->indicator, APP_INDICATOR_STATUS_ACTIVE);
  return std::unique_ptr<Tray>(new Tray(std::move(impl)));
}

Tray::Tray(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Tray::~Tray() = default;

}  // namespace druvo::webshell
