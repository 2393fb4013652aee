/*
 * Walks the accessibility tree from the desktop down to each program's web documents, then reads a
 * document's ancestors or its buttons. Both public lookups hand `each_document` a callback that
 * fills their result and answers true to end the walk, so the first document that fits wins.
 * Objects the bus hands over are owned references, released here by `Ref` or by hand.
 */
#include "gui/accessibility.hpp"

#include <atspi/atspi.h>

#include <functional>
#include <memory>

namespace druvo::gui_testing {
namespace {

struct Unref {
  // Lets `Ref` drop its one reference when it goes out of scope, on early returns too.
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};
using Ref = std::unique_ptr<AtspiAccessible, Unref>;

struct Text {
  gchar* value;
  ~Text() { g_free(value); }
  // A failed read leaves `value` null, which becomes an empty string.
  std::string str() const { return value ? value : ""; }
};

// The bus is reached once; each object is read afresh.
AtspiAccessible* desktop() {
  // A function static, so `atspi_init` runs on the first call only and a failure is remembered:
  // later calls answer null too.
  static const bool ready = atspi_init() >= 0;
  return ready ? atspi_get_desktop(0) : nullptr;
}

AccessibleNode node_of(AtspiAccessible* a) {
  // Without this the library could answer from what it cached on an earlier poll, and a changed
  // name would go unseen.
  atspi_accessible_clear_cache(a);
  Text role{atspi_accessible_get_role_name(a, nullptr)};
  Text name{atspi_accessible_get_name(a, nullptr)};
  return {role.str(), name.str()};
}

bool is_document(AtspiAccessible* a) { return atspi_accessible_get_role(a, nullptr) == ATSPI_ROLE_DOCUMENT_WEB; }

// Every document each program shows (not those inside a document), to
// `found` until it answers true.
bool each_document(AtspiAccessible* a, const std::function<bool(AtspiAccessible*)>& found, int depth = 0) {
  // The desktop is depth 0, so objects down to depth 12 are looked at.
  if (depth > 12) return false;
  atspi_accessible_clear_cache(a);
  if (is_document(a)) return found(a);
  int children = atspi_accessible_get_child_count(a, nullptr);
  // A failed count is -1, which runs the loop no times.
  for (int i = 0; i < children; ++i) {
    Ref child(atspi_accessible_get_child_at_index(a, i, nullptr));
    if (child && each_document(child.get(), found, depth + 1)) return true;
  }
  return false;
}

}  // namespace

std::vector<AccessibleNode> document_and_ancestors(const std::string& name) {
  Ref top(desktop());
  std::vector<AccessibleNode> chain;
  if (!top) return chain;
  each_document(top.get(), [&](AtspiAccessible* document) {
    if (node_of(document).name != name) return false;
    // `document` is only borrowed from the walk; the extra reference is what `at` gives up.
    Ref at(ATSPI_ACCESSIBLE(g_object_ref(document)));
    // A chain that does not end stops at a length no tree here has.
    while (at && chain.size() < 64) {
      chain.push_back(node_of(at.get()));
      if (atspi_accessible_get_role(at.get(), nullptr) == ATSPI_ROLE_DESKTOP_FRAME) break;
      // The parent is fetched before `reset` releases the child it is asked of.
      at.reset(atspi_accessible_get_parent(at.get(), nullptr));
    }
    return true;
  });
  return chain;
}

std::optional<AccessibleButton> accessible_button(const std::string& name) {
  Ref top(desktop());
  std::optional<AccessibleButton> button;
  if (!top) return button;
  each_document(top.get(), [&](AtspiAccessible* document) {
    AtspiCollection* collection = atspi_accessible_get_collection_iface(document);
    if (!collection) return false;
    GArray* roles = g_array_new(FALSE, FALSE, sizeof(AtspiRole));
    for (AtspiRole role : {ATSPI_ROLE_PUSH_BUTTON, ATSPI_ROLE_TOGGLE_BUTTON, ATSPI_ROLE_COMBO_BOX})
      g_array_append_val(roles, role);
    AtspiMatchRule* rule =
        atspi_match_rule_new(nullptr, ATSPI_Collection_MATCH_ALL, nullptr, ATSPI_Collection_MATCH_ALL, roles,
                             ATSPI_Collection_MATCH_ANY, nullptr, ATSPI_Collection_MATCH_ALL, FALSE);
    g_array_free(roles, TRUE);
    // The 0 sets no limit on the number of matches.
    GArray* matches =
        atspi_collection_get_matches(collection, rule, ATSPI_Collection_SORT_ORDER_CANONICAL, 0, TRUE, nullptr);
    g_object_unref(rule);
    g_object_unref(collection);
    for (guint i = 0; matches && i < matches->len; ++i) {
      AtspiAccessible* match = g_array_index(matches, AtspiAccessible*, i);
      AccessibleNode seen = node_of(match);
      // Part of a name is enough: "Olivia" finds "Olivia Owner". Once a button is found the loop
      // still runs on, to release the remaining matches.
      if (!button && seen.name.find(name) != std::string::npos) {
        button = AccessibleButton{seen.role};
        AtspiStateSet* states = atspi_accessible_get_state_set(match);
        button->expandable = atspi_state_set_contains(states, ATSPI_STATE_EXPANDABLE);
        button->expanded = atspi_state_set_contains(states, ATSPI_STATE_EXPANDED);
        g_object_unref(states);
      }
      g_object_unref(match);
    }
    // Frees the array alone; its elements were released in the loop.
    if (matches) g_array_free(matches, TRUE);
    return button.has_value();
  });
  return button;
}

std::string describe(const std::vector<AccessibleNode>& nodes) {
  std::string out;
  for (const AccessibleNode& n : nodes) out += "  " + n.role + " \"" + n.name + "\"\n";
  return out.empty() ? "  (nothing)\n" : out;
}

}  // namespace druvo::gui_testing
