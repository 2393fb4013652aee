#pragma once
// Acting on another program's windows as a window manager would; kept apart
// because the X11 headers' macros clash with the test framework's names.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace druvo::gui_testing {

// Asks the toplevel X window whose role is `role` to close
// (WM_DELETE_WINDOW). False when there is no such window.
bool close_window_with_role(const std::string& role);

// Moves the pointer to the middle of the toplevel X window named `title`
// and presses and releases the first button there, as the user's mouse
// would (XTest). False when there is no such window.
bool click_window_middle(const std::string& title);
// The same at (x, y) of that window, in its own pixels.
bool click_window_at(const std::string& title, int x, int y);
// Moves the pointer there without a press.
bool move_pointer_to(const std::string& title, int x, int y);

// Presses and releases the key named `key` ("Tab", "Return"), with Shift
// held when `shift`, as the user's keyboard would (XTest); it goes to the
// window that has the focus.
bool press_key(const std::string& key, bool shift = false);

// A box in a window's own pixels, or in the screen's.
struct ScreenBox {
  int x = 0, y = 0, width = 0, height = 0;
};
// How many pixels of the box (x, y, width, height) of the window named
// `title`, read back from the screen as shown, `is_colour` holds for (red,
// green, blue); none when there is no such window.
std::optional<int> count_pixels(const std::string& title, const ScreenBox& box,
                                const std::function<bool(int, int, int)>& is_colour);
// The boxes, in the screen's pixels, of the override-redirect windows shown
// now (the toolkit's tooltips and popups).
std::vector<ScreenBox> popup_boxes();
// Where the window named `title` lies on the screen.
std::optional<ScreenBox> window_box(const std::string& title);

}  // namespace druvo::gui_testing
