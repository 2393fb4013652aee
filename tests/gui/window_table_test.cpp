// Every command the service table routes to the window service has a
// handler in the shell's window table, so none that is granted falls to the
// "not available" answer. A table check: the shell is linked, not started.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "webshell/services.hpp"
#include "webshell/shell.hpp"

namespace druvo::webshell {
namespace {

TEST(WindowTable, EveryRoutedWindowAndWebviewCommandHasAHandler) {
  const std::vector<std::string_view> names = Shell::window_commands();
  const std::set<std::string_view> handled(names.begin(), names.end());
  int checked = 0;
  for (const std::string& key : BuiltinServices::routed_commands().commands) {
    for (std::string_view service : {"plugin:window|", "plugin:webview|"}) {
      if (!key.starts_with(service)) continue;
      ++checked;
      const std::string_view command = std::string_view(key).substr(service.size());
      EXPECT_TRUE(handled.contains(command)) << key << " is routed to the window service, which has no handler for it";
    }
  }
  EXPECT_EQ(checked, 37);  // the window service's 33 grants and the web view's 4
}

}  // namespace
}  // namespace druvo::webshell
