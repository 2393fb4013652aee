// The permission set and the check the web-view shell applies to every IPC
// request, and the shell service's scope.
#include <gtest/gtest.h>

#include "app_context.hpp"
#include "fixture_context.hpp"
#include "permission_set.hpp"
#include "shell_scope.hpp"

namespace druvo {
namespace {

// The caller for which service commands may pass: window label, web view label, and whether its
// page is on the private origin.
const IpcCaller kMainPage{"main", "main", true};

// Pins the whole set, so that adding or dropping a grant fails here until the numbers are changed
// on purpose. The counts per service add up to the 143 checked first.
TEST(PermissionSet, HoldsTheSingleGrantOfEachOfTheCommandsInByteOrder) {
  PermissionSet set = resolved_permission_set();
  ASSERT_EQ(set.allowed.size(), 143u);
  std::map<std::string, int> per_service;
  std::string previous;
  for (const auto& [key, entries] : set.allowed) {
    ASSERT_TRUE(key.starts_with("plugin:")) << key;
    // previous starts empty, below any key. The strict comparison rules out duplicates as well as
    // a wrong order.
    EXPECT_LT(previous, key);
    previous = key;
    // Cuts the service name from between the prefix and the bar: in "plugin:window|hide" the bar
    // is at 13, so 13 - 7 = 6 characters, "window", are taken. The 7 is the length of "plugin:".
    ++per_service[key.substr(7, key.find('|') - 7)];
    ASSERT_EQ(entries.size(), 1u) << key;
    EXPECT_EQ(entries[0].origin, PermissionOrigin::local);
    ASSERT_EQ(entries[0].windows.size(), 1u);
    EXPECT_EQ(entries[0].windows[0].text(), "main");
    // The grant names a window and no web view, so it is the window label that has to match.
    EXPECT_TRUE(entries[0].webviews.empty());
  }
  EXPECT_EQ(per_service, (std::map<std::string, int>{{"app", 7},
                                                     {"dialog", 2},
                                                     {"event", 4},
                                                     {"image", 5},
                                                     {"isolated_page", 6},
                                                     {"menu", 22},
                                                     {"notification", 16},
                                                     {"path", 8},
                                                     {"process", 2},
                                                     {"resources", 1},
                                                     {"shell", 4},
                                                     {"store", 14},
                                                     {"tray", 11},
                                                     {"updater", 4},
                                                     {"webview", 4},
                                                     {"window", 33}}));
}

TEST(CheckIpcRequest, PassesThePermittedCommandsAndRefusesTheRest) {
  PermissionSet set = resolved_permission_set();
  const char* allowed[] = {
      "plugin:window|start_dragging",
      "plugin:window|is_maximized",
      "plugin:window|maximize",
      "plugin:window|unmaximize",
      "plugin:window|internal_toggle_maximize",
      "plugin:dialog|open",
      "plugin:dialog|save",
      "plugin:notification|notify",
      "plugin:notification|is_permission_granted",
      "plugin:notification|request_permission",
      "plugin:notification|list_channels",
      "plugin:store|load",
      "plugin:store|get",
      "plugin:store|set",
      "plugin:store|delete",
      "plugin:store|save",
      "plugin:updater|check",
      "plugin:updater|download_and_install",
      "plugin:app|version",
      "plugin:process|restart",
      "plugin:shell|open",
      "plugin:event|listen",
      "plugin:event|unlisten",
  };
  for (const char* command : allowed) {
    SCOPED_TRACE(command);
    IpcDecision d = check_ipc_request(set, command, kMainPage);
    EXPECT_EQ(d.route, IpcRoute::service);
    // Splits the text independently of the checker, to compare both halves with the service and
    // command it reports.
    std::string_view rest = std::string_view(command).substr(7);
    EXPECT_EQ(d.service, rest.substr(0, rest.find('|')));
    EXPECT_EQ(d.command, rest.substr(rest.find('|') + 1));
  }
  // The whole name must match exactly. "list" is refused although "list_channels" is permitted,
  // and so are a capital letter, a missing command and a trailing space.
  const char* refused[] = {
      "plugin:window|set_title",
      "plugin:window|set_size",
      "plugin:window|hide",
      "plugin:window|create",
      "plugin:dialog|message",
      "plugin:dialog|ask",
      "plugin:dialog|confirm",
      "plugin:notification|list",
      "plugin:windw|start_dragging",  // misspelt: not allowed, never "not found"
      "plugin:window|start_draging",
      "plugin:Window|start_dragging",
      "plugin:window",
      "plugin:",
      "plugin:window|start_dragging ",
  };
  for (const char* command : refused) {
    SCOPED_TRACE(command);
    IpcDecision d = check_ipc_request(set, command, kMainPage);
    EXPECT_EQ(d.route, IpcRoute::refused);
    // A misspelt name and a real command without a grant get the same text, so a page cannot tell
    // from the refusal which commands exist.
    EXPECT_EQ(d.refusal, "Command " + std::string(command) + " not allowed by ACL");
  }
}

TEST(CheckIpcRequest, ServiceCommandsNeedTheMainWindowOnThePrivateOrigin) {
  PermissionSet set = resolved_permission_set();
  // Each caller fails for one reason. "mainx" shows that a label starting with "main" is not
  // enough, and the last has the right labels but the wrong origin.
  const IpcCaller others[] = {
      {"preview-1", "preview-1", true},  // another window
      {"mainx", "mainx", true},
      {"main", "main", false},  // the main window showing a page off the private origin
  };
  for (const auto& caller : others) {
    SCOPED_TRACE(std::string(caller.window_label));
    EXPECT_EQ(check_ipc_request(set, "plugin:window|start_dragging", caller).route, IpcRoute::refused);
    // The program's own commands go to the dispatcher from anywhere.
    EXPECT_EQ(check_ipc_request(set, "config_get", caller).route, IpcRoute::dispatcher);
  }
}

TEST(CheckIpcRequest, RoutesInTheCheckOrder) {
  PermissionSet set = resolved_permission_set();
  // Wrong window and wrong origin together, so nothing but an exemption made before the permission
  // check can let its request through.
  const IpcCaller stranger{"preview-1", "preview-1", false};
  // The channel-data command passes even where nothing else would.
  EXPECT_EQ(check_ipc_request(set, kFetchChannelDataCommand, stranger).route, IpcRoute::channel_data);
  // Names without the prefix are never looked up, known or not.
  for (const char* name : {"config_get", "no_such_command", "plugin", "Plugin:window|close", ""}) {
    // The prefix is matched with its colon and its case: "plugin" and "Plugin:window|close" both
    // count as the program's own names, as does an empty one. The dispatcher deals with unknown
    // names, not this check.
    EXPECT_EQ(check_ipc_request(set, name, kMainPage).route, IpcRoute::dispatcher) << name;
  }
}

TEST(GlobPattern, MatchesWholeLabels) {
  struct Case {
    const char* pattern;
    const char* label;
    bool match;
  };
  // A pattern has to fit the label from end to end: "*-1" takes "preview-1" but not "preview-12".
  // "*" also matches nothing at all, while "?" needs exactly one character, so "a?c" refuses "ac".
  const Case cases[] = {{"main", "main", true},      {"main", "Main", false},     {"main", "main2", false},
                        {"main", "", false},         {"pre*", "preview-1", true}, {"*", "", true},
                        {"a?c", "abc", true},        {"a?c", "ac", false},        {"*-1", "preview-1", true},
                        {"*-1", "preview-12", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(GlobPattern(c.pattern).matches(c.label), c.match) << c.pattern << " ~ " << c.label;
  }
}

TEST(ShellScope, OpensOnlyWebMailAndTelephoneLinks) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/a?b=c", true},
      {"http://localhost:3212/health", true},
      {"mailto:team@druvo.ai", true},
      {"tel:0123456", true},
      {"https://ab", true},
      {"https://a", false},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"/home/user/notes.txt", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"HTTPS://EXAMPLE.COM", false},
      {"tel:+44123", false},
      {" https://example.com", false},
      {"", false},
      {"https://a\nb", false},
      {"https://ab\n", true},
      {"mailto:", false},
  };
  for (const auto& [target, opens] : cases) {
    EXPECT_EQ(check_shell_open_target(target).ok(), opens) << target;
  }
  // A page's address of any length is read without running out of stack.
  EXPECT_TRUE(check_shell_open_target("https://" + std::string(4 << 20, 'a')).ok());
  // The refusing path gets the same 4 MiB length, so neither result may depend on recursion over
  // the text.
  EXPECT_FALSE(check_shell_open_target("file://" + std::string(4 << 20, 'a')).ok());
}

// Opening a link and running a program are separate checks. No name passes here, neither a bare
// one, a full path nor the program's own executor.
TEST(ShellScope, RunsNoProgram) {
  for (const char* program : {"sh", "/bin/sh", "druvo-executor", "xdg-open"}) {
    auto r = check_shell_program(program);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "program not allowed on the configured shell scope: " + std::string(program));
  }
}

// What the app service's version command answers, reached through the
// check as the page reaches it.
TEST(CheckIpcRequest, AppVersionAnswersTheCompiledVersion) {
  const AppContext& ctx = druvo::testing::fixture_context();
  // Uses the permissions held by the built context and not a newly resolved set, which ties the
  // check to what the application carries.
  IpcDecision d = check_ipc_request(ctx.permissions, "plugin:app|version", kMainPage);
  ASSERT_EQ(d.route, IpcRoute::service);
  EXPECT_EQ(d.command, "version");
  EXPECT_EQ(ctx.package.version.text(), DRUVO_VERSION);
}

}  // namespace
}  // namespace druvo
