// The tray icon in this process under a virtual display and a session bus
// with no status-notifier host, so the indicator falls back to a status
// icon.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "support/temp_home.hpp"
#include "webshell/tray.hpp"

namespace druvo {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How often `folder` appears on the default icon theme's search path.
int times_on_icon_search_path(const fs::path& folder) {
  gchar** paths = nullptr;
  gint count = 0;
  gtk_icon_theme_get_search_path(gtk_icon_theme_get_default(), &paths, &count);
  int seen = 0;
  for (gint i = 0; i < count; ++i) seen += folder.string() == paths[i] ? 1 : 0;
  g_strfreev(paths);
  return seen;
}

// Whether a status icon has put its tray window up.
bool status_icon_shown() {
  GList* toplevels = gtk_window_list_toplevels();
  bool found = false;
  for (GList* l = toplevels; l; l = l->next)
    found = found || std::strcmp(G_OBJECT_TYPE_NAME(l->data), "GtkTrayIcon") == 0;
  g_list_free(toplevels);
  return found;
}

// Turns the main loop until `done` holds or `limit` has passed.
template <class Done>
bool pump_until(Done done, std::chrono::milliseconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < until) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(10'000);
  }
  return done();
}

fs::path write_icon(const fs::path& folder, const std::string& name) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 16, 16);
  gdk_pixbuf_fill(pixbuf, 0x336699ff);
  fs::path file = folder / (name + ".png");
  EXPECT_TRUE(gdk_pixbuf_save(pixbuf, file.c_str(), "png", nullptr, nullptr));
  g_object_unref(pixbuf);
  return file;
}

std::unique_ptr<webshell::Tray> make_tray(const std::string& id, const fs::path& icon) {
  webshell::TrayOptions options;
  options.id = id;
  options.tooltip = "Tray test";
  options.icon_png = icon.string();
  options.menu.items = {{"show", "Show"}, webshell::MenuItem::separator(), {"quit", "Quit"}};
  auto made = webshell::Tray::create(std::move(options));
  EXPECT_TRUE(made.ok()) << made.error();
  return made ? std::move(*made) : nullptr;
}

// The status-icon fallback adds the icon folder to the search path unless it
// finds it there; its search runs off the end of the list when the folder is
// missing. The tray puts the folder there first, spelt the same way, so the
// fallback neither searches past the list nor adds a second entry.
TEST(Tray, IconFolderIsOnTheSearchPathOnceBeforeAndAfterTheStatusIconFallback) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  testing::TempDir dir;
  fs::path first_icon = write_icon(dir.path(), "first");

  auto first = make_tray("druvo-tray-test-first", first_icon);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(times_on_icon_search_path(dir.path()), 1);

  ASSERT_TRUE(pump_until(status_icon_shown, 10s)) << "the indicator did not fall back to a status icon";
  pump_until([] { return false; }, 300ms);  // the fallback's own icon updates
  EXPECT_EQ(times_on_icon_search_path(dir.path()), 1);

  // A second icon in the same folder adds no second entry.
  auto second = make_tray("druvo-tray-test-second", write_icon(dir.path(), "second"));
  ASSERT_NE(second, nullptr);
  pump_until([] { return false; }, 300ms);
  EXPECT_EQ(times_on_icon_search_path(dir.path()), 1);
}

}  // namespace
}  // namespace druvo
