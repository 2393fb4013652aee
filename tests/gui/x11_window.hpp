#pragma once
// Acting on another program's windows as a window manager would; kept apart
// because the X11 headers' macros clash with the test framework's names.
#include <string>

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

}  // namespace druvo::gui_testing
