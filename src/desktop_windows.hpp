#pragma once
// What commands may ask of the shell's windows beyond AppHandle: the
// window registry, outside-page windows and the native folder picker. The
// web-view shell's application handle implements it; handles without
// windows do not, and the commands that need it say so.
#include <optional>
#include <string>

#include "core/result.hpp"

namespace druvo {

struct OutsideWindow {
  std::string label;
  std::string url;  // loaded as an outside address, with no bridge
  std::string title;
  int width = 0;  // inner size, logical pixels
  int height = 0;
};

class DesktopWindows {
 public:
  virtual ~DesktopWindows() = default;
  // Any thread; each call hops to the main thread once and waits for it.
  virtual bool has_window(const std::string& label) = 0;
  virtual void focus_window(const std::string& label) = 0;  // failures ignored
  virtual Result<void> create_outside_window(const OutsideWindow& window) = 0;
  // Shows the folder picker on the main thread and blocks the calling
  // thread until the user answers: the chosen path, none when cancelled,
  // an error when the picker went away without an answer. Never call it
  // on the main thread.
  virtual Result<std::optional<std::string>> pick_folder() = 0;
};

}  // namespace druvo
