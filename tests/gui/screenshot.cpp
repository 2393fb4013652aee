/*
 * Copies the root window's pixels through GDK and writes them out as a PNG.
 */
#include "gui/screenshot.hpp"

#include <algorithm>

#include <gdk/gdk.h>

namespace druvo::gui_testing {

bool save_screenshot(const std::filesystem::path& file, int width, int height) {
  if (!gdk_init_check(nullptr, nullptr)) return false;
  GdkWindow* root = gdk_get_default_root_window();
  // A width beyond the screen is cut down to it, and zero or less means the full width.
  const int w = width > 0 ? std::min(width, gdk_window_get_width(root)) : gdk_window_get_width(root);
  const int h = height > 0 ? std::min(height, gdk_window_get_height(root)) : gdk_window_get_height(root);
  GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, 0, 0, w, h);
  if (!shot) return false;
  std::error_code ec;
  // The error is not checked here, because a missing folder makes the save below fail.
  std::filesystem::create_directories(file.parent_path(), ec);
  bool saved = gdk_pixbuf_save(shot, file.c_str(), "png", nullptr, nullptr);
  g_object_unref(shot);
  return saved;
}

}  // namespace druvo::gui_testing
