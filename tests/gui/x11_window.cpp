/*
 * Finds toplevel windows by title or role over Xlib and acts on them as a user would, or reports
 * what the screen shows. The window functions all go through on_first_toplevel, which opens a
 * display connection for the one call and offers the root's children to a callback until one is
 * accepted. Those that look by title add on_window_named, which also requires the window to be
 * viewable. Pointer and key input is sent through the XTest extension, in screen coordinates, so
 * it lands on whatever is on top there.
 */
#include "gui/x11_window.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace druvo::gui_testing {

namespace {
// Windows of the program under test come and go while we walk the tree; a
// request about one that has just gone fails with BadWindow, which Xlib's
// default handler would answer by ending this process.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// Calls `act` with each toplevel window until it answers true; answers
// whether one did.
bool on_first_toplevel(const std::function<bool(Display*, Window root, Window)>& act) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  // Xlib keeps one error handler for the whole process, so the previous one is remembered and put
  // back once this connection is closed.
  XErrorHandler previous = XSetErrorHandler(ignore_x_error);
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  bool done = false;
  // The children come in stacking order from the bottom up, so of two windows that match, the
  // lower one is taken.
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !done; ++i) done = act(display, root, children[i]);
    if (children) XFree(children);
  }
  // Waits for the server to work through the requests sent, so that late errors still meet the
  // ignoring handler.
  XSync(display, False);
  XCloseDisplay(display);
  XSetErrorHandler(previous);
  return done;
}

}  // namespace

// Asks the window to close with a WM_DELETE_WINDOW message, as a window manager does. True means
// that the message was sent, not that the window has gone.
bool close_window_with_role(const std::string& role) {
  return on_first_toplevel([&](Display* display, Window, Window w) {
    XTextProperty text{};
    if (!XGetTextProperty(display, w, &text, XInternAtom(display, "WM_WINDOW_ROLE", False)) || !text.value)
      return false;
    bool match = role == reinterpret_cast<const char*>(text.value);
    XFree(text.value);
    if (!match) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    return XSendEvent(display, w, False, NoEventMask, &e) != 0;
  });
}

namespace {

// Calls `act` with the display, root and the viewable toplevel window
// named `title`; false when there is none.
bool on_window_named(const std::string& title, const std::function<void(Display*, Window root, Window)>& act) {
  return on_first_toplevel([&](Display* display, Window root, Window w) {
    char* name = nullptr;
    if (!XFetchName(display, w, &name) || !name) return false;
    bool match = title == name;
    XFree(name);
    XWindowAttributes a{};
    // Answering false lets the search go on, so a hidden window with the same title does not stand
    // in the way of a visible one.
    if (!match || !XGetWindowAttributes(display, w, &a) || a.map_state != IsViewable) return false;
    act(display, root, w);
    return true;
  });
}

// Presses and releases the first button at (x, y) of the toplevel X window
// named `title`, or at its middle when `at` is empty.
bool click_in_window(const std::string& title, std::optional<std::pair<int, int>> at) {
  return on_window_named(title, [&](Display* display, Window root, Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(display, w, &a);
    // The point is relative to the window: the middle of a 400 by 300 window is (200, 150).
    auto [px, py] = at.value_or(std::pair<int, int>{a.width / 2, a.height / 2});
    int x = 0, y = 0;
    Window child = 0;
    // XTest moves the pointer in root coordinates, so (10, 20) in a window at (100, 50) becomes
    // (110, 70).
    XTranslateCoordinates(display, w, root, px, py, &x, &y, &child);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    // The release is delayed by 20 ms, so that the button is held for a moment.
    XTestFakeButtonEvent(display, 1, False, 20);
  });
}

}  // namespace

bool click_window_middle(const std::string& title) { return click_in_window(title, std::nullopt); }

bool move_pointer_to(const std::string& title, int x, int y) {
  return on_window_named(title, [&](Display* display, Window root, Window w) {
    int rx = 0, ry = 0;
    Window child = 0;
    XTranslateCoordinates(display, w, root, x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(display, -1, rx, ry, CurrentTime);
  });
}

// Takes a keysym name such as "Return" and types it into whatever window has the focus. Answers
// false when the name is unknown or the keyboard has no key for it.
bool press_key(const std::string& key, bool shift) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key.c_str()));
  KeyCode shift_code = XKeysymToKeycode(display, XK_Shift_L);
  if (code != 0) {
    // Shift goes down before the key and comes up after it, so both key events carry the modifier.
    if (shift) XTestFakeKeyEvent(display, shift_code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(display, shift_code, False, CurrentTime);
  }
  XSync(display, False);
  XCloseDisplay(display);
  return code != 0;
}

// Empty when no viewable window has the title; zero also when the box lies wholly off the screen
// or the image cannot be read.
std::optional<int> count_pixels(const std::string& title, const ScreenBox& box,
                                const std::function<bool(int, int, int)>& is_colour) {
  std::optional<int> count;
  on_window_named(title, [&](Display* display, Window root, Window w) {
    int rx = 0, ry = 0;
    Window child = 0;
    XTranslateCoordinates(display, w, root, box.x, box.y, &rx, &ry, &child);
    XWindowAttributes screen{};
    XGetWindowAttributes(display, root, &screen);
    // What the screen shows, whatever window draws it.
    int x0 = std::max(rx, 0), y0 = std::max(ry, 0);
    // Cuts the box to the screen, since XGetImage fails for an area outside the root window. A box
    // 50 wide starting at -10 leaves columns 0 to 39.
    int x1 = std::min(rx + box.width, screen.width), y1 = std::min(ry + box.height, screen.height);
    count = 0;
    if (x1 <= x0 || y1 <= y0) return;
    XImage* image = XGetImage(display, root, x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0),
                              AllPlanes, ZPixmap);
    if (!image) return;
    for (int y = 0; y < y1 - y0; ++y) {
      for (int x = 0; x < x1 - x0; ++x) {
        unsigned long pixel = XGetPixel(image, x, y);
        // The shifts expect eight bits a colour with red highest: 0x336699 gives 51, 102 and 153.
        int r = static_cast<int>((pixel & image->red_mask) >> 16);
        int g = static_cast<int>((pixel & image->green_mask) >> 8);
        int b = static_cast<int>(pixel & image->blue_mask);
        if (is_colour(r, g, b)) ++*count;
      }
    }
    XDestroyImage(image);
  });
  return count;
}

// Override-redirect windows are those a window manager leaves alone, such as menus and tooltips.
// Their parent is the root, so their position is already in screen coordinates.
std::vector<ScreenBox> popup_boxes() {
  std::vector<ScreenBox> boxes;
  on_first_toplevel([&](Display* display, Window, Window w) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(display, w, &a) && a.map_state == IsViewable && a.override_redirect)
      boxes.push_back({a.x, a.y, a.width, a.height});
    // Never accepts a window, so that the walk reaches them all.
    return false;
  });
  return boxes;
}

std::optional<ScreenBox> window_box(const std::string& title) {
  std::optional<ScreenBox> found;
  on_window_named(title, [&](Display* display, Window root, Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(display, w, &a);
    int rx = 0, ry = 0;
    Window child = 0;
    // Translating the window's own origin gives its place on the screen.
    XTranslateCoordinates(display, w, root, 0, 0, &rx, &ry, &child);
    found = ScreenBox{rx, ry, a.width, a.height};
  });
  return found;
}

bool click_window_at(const std::string& title, int x, int y) {
  return click_in_window(title, std::pair<int, int>{x, y});
}

}  // namespace druvo::gui_testing
