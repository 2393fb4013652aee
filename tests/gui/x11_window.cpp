#include "gui/x11_window.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace druvo::gui_testing {

namespace {
// Windows of the program under test come and go while we walk the tree; a
// request about one that has just gone fails with BadWindow, which Xlib's
// default handler would answer by ending this process.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }
}  // namespace

bool close_window_with_role(const std::string& role) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XErrorHandler previous = XSetErrorHandler(ignore_x_error);
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  bool sent = false;
  Atom role_atom = XInternAtom(display, "WM_WINDOW_ROLE", False);
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !sent; ++i) {
      XTextProperty text{};
      if (!XGetTextProperty(display, children[i], &text, role_atom) || !text.value) continue;
      bool match = role == reinterpret_cast<const char*>(text.value);
      XFree(text.value);
      if (!match) continue;
      XEvent e{};
      e.xclient.type = ClientMessage;
      e.xclient.window = children[i];
      e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
      e.xclient.format = 32;
      e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
      e.xclient.data.l[1] = CurrentTime;
      sent = XSendEvent(display, children[i], False, NoEventMask, &e) != 0;
    }
    if (children) XFree(children);
  }
  XSync(display, False);
  XCloseDisplay(display);
  XSetErrorHandler(previous);
  return sent;
}

bool click_window_middle(const std::string& title) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XErrorHandler previous = XSetErrorHandler(ignore_x_error);
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  bool clicked = false;
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !clicked; ++i) {
      char* name = nullptr;
      if (!XFetchName(display, children[i], &name) || !name) continue;
      bool match = title == name;
      XFree(name);
      XWindowAttributes a{};
      if (!match || !XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
      int x = 0, y = 0;
      Window child = 0;
      XTranslateCoordinates(display, children[i], root, a.width / 2, a.height / 2, &x, &y, &child);
      XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
      XTestFakeButtonEvent(display, 1, True, CurrentTime);
      XTestFakeButtonEvent(display, 1, False, 20);
      clicked = true;
    }
    if (children) XFree(children);
  }
  XSync(display, False);
  XCloseDisplay(display);
  XSetErrorHandler(previous);
  return clicked;
}

}  // namespace druvo::gui_testing
