#pragma once
// Which built-in service commands ("plugin:<service>|<command>") the pages
// may call, from which window and origin, and the check the web-view shell
// applies to every IPC request before it routes it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace druvo {

// A window or webview label pattern: "*" matches any run of characters,
// "?" any one character, everything else itself.
class GlobPattern {
 public:
  explicit GlobPattern(std::string pattern) : pattern_(std::move(pattern)) {}
  bool matches(std::string_view label) const;
  const std::string& text() const { return pattern_; }

 private:
  std::string pattern_;
};

enum class PermissionOrigin { local };  // pages served from the private origin

struct PermissionEntry {
  PermissionOrigin origin = PermissionOrigin::local;
  std::vector<GlobPattern> windows;
  std::vector<GlobPattern> webviews;
};

struct PermissionSet {
  // Ordered by key (byte order).
  std::map<std::string, std::vector<PermissionEntry>, std::less<>> allowed;
};

// The shell's internal command that hands over data a service streamed
// through an IPC channel; it is always let through.
inline constexpr std::string_view kFetchChannelDataCommand = "plugin:__druvo|fetch_channel_data";

// The resolved set: the 142 commands below, each granted once to the window
// "main" on the private origin.
PermissionSet resolved_permission_set();

struct IpcCaller {
  std::string_view window_label;
  std::string_view webview_label;
  bool private_origin = false;  // the page is on the private origin
};

enum class IpcRoute {
  channel_data,  // the shell's channel-data command
  dispatcher,    // a program command: the dispatcher decides
  service,       // a permitted service command
  refused,       // a service command the set does not allow here
};

struct IpcDecision {
  IpcRoute route;
  std::string service;  // for `service`
  std::string command;  // for `service`
  std::string refusal;  // for `refused`: "Command <full> not allowed by ACL"
};

IpcDecision check_ipc_request(const PermissionSet& set, std::string_view command, const IpcCaller& caller);

}  // namespace druvo
