#pragma once
// What a screen reader is told about the programs on the display, read
// through the accessibility bus (AT-SPI) as one reads it. Every call asks
// the programs anew: nothing read before is kept.
#include <optional>
#include <string>
#include <vector>

namespace druvo::gui_testing {

struct AccessibleNode {
  std::string role;  // as the bus names it: "document web", "dialog", "landmark"
  std::string name;
};

// The document named `name` (a page's title) that a program shows, and
// each of its ancestors up to the desktop, the document first; empty when
// no program shows such a document.
std::vector<AccessibleNode> document_and_ancestors(const std::string& name);

struct AccessibleButton {
  std::string role;  // "push button", "combo box", "toggle button"
  bool expandable = false;
  bool expanded = false;
};
// The first button (push, toggle or popup) of any shown document whose
// name holds `name`; none when there is no such button.
std::optional<AccessibleButton> accessible_button(const std::string& name);

// One line each, for a failure's message.
std::string describe(const std::vector<AccessibleNode>& nodes);

}  // namespace druvo::gui_testing
