/*
 * Holds three constant tables that describe, in TypeScript terms, what passes between the shell
 * and its pages: the records, the arguments of service commands, and the events. The rows are
 * plain data, and nothing here checks them against the handlers or against one another. Tables are
 * linked by text alone: an event's payload names a record, and a field's type may do so too, so
 * renaming a record means changing each string that mentions it. Each table is built the first
 * time it is asked for and shared from then on.
 */
#include "contract/wire_shapes.hpp"

namespace druvo {

// Every call returns the same read-only vector, so callers may keep references to its rows while
// the program runs. Editing a row changes the described shape but not the JSON that a handler
// writes. ObsidianNote, for example, lists the five keys that read_vault sets, and the two have to
// be changed together.
const std::vector<WireRecord>& wire_records() {
  // A missing key and a null value are separate cases: `.optional` lets the key be absent, while
  // "| null" in the type lets a present key hold null. In SuperagentStatus, binary_path may be
  // either, but version may only be null. Keys are spelled exactly as they travel, so install_path
  // keeps its underscore beside camel-case keys such as externalId. CliDetectResult reuses
  // CliToolInfo by name for each tool, so a field added to CliToolInfo appears under all of them.
  static const std::vector<WireRecord> records = {
      {.name = "DeviceIdentity",
       .doc = "This computer's client id and name as `get_device_identity` answers them.",
       .fields = {{.key = "clientId", .type = "string | null"}, {.key = "deviceName", .type = "string | null"}}},
      {.name = "RepoStatus",
       .doc = "A working copy as `git_status` answers it.",
       .fields = {{.key = "branch", .type = "string"},
                  {.key = "isDirty", .type = "boolean"},
                  {.key = "ahead", .type = "number"},
                  {.key = "behind", .type = "number"},
                  {.key = "lastCommit", .type = "string"},
                  {.key = "hasConflicts", .type = "boolean"},
                  {.key = "conflictFiles", .type = "string[]"},
                  {.key = "modifiedFiles", .type = "string[]"},
                  {.key = "stagedFiles", .type = "string[]"},
                  {.key = "untrackedFiles", .type = "string[]"}}},
      {.name = "CloneResult",
       .doc = "Where `git_clone` put the repository, and its branch.",
       .fields = {{.key = "path", .type = "string"}, {.key = "branch", .type = "string"}}},
      {.name = "LocalRepoMatch",
       .doc = "The working copy `find_local_repo` found, if any.",
       .fields = {{.key = "found", .type = "boolean"}, {.key = "path", .type = "string | null"}}},
      {.name = "ScannedRepo",
       .doc = "One working copy as `git_scan_repos` finds it.",
       .fields = {{.key = "path", .type = "string"},
                  {.key = "name", .type = "string"},
                  {.key = "remoteUrl", .type = "string | null"},
                  {.key = "branch", .type = "string | null"},
                  {.key = "provider", .type = "string"}}},
      {.name = "CliToolInfo",
       .doc = "One coding tool as `cli_detect` finds it.",
       .fields = {{.key = "installed", .type = "boolean"}, {.key = "version", .type = "string | null"}}},
      {.name = "CliDetectResult",
       .doc = "The coding command-line tools `cli_detect` looks for on this computer.",
       .fields = {{.key = "claude", .type = "CliToolInfo"},
                  {.key = "codex", .type = "CliToolInfo"},
                  {.key = "opencode", .type = "CliToolInfo"},
                  {.key = "gemini", .type = "CliToolInfo"},
                  {.key = "grok", .type = "CliToolInfo"},
                  {.key = "kimi", .type = "CliToolInfo"},
                  {.key = "superagent", .type = "CliToolInfo"}}},
      {.name = "ObsidianNote",
       .doc = "One Markdown note of an Obsidian vault as `read_obsidian_vault` answers it.",
       .fields = {{.key = "externalId",
                   .type = "string",
                   .doc = "The note's path relative to the vault folder, with its extension."},
                  {.key = "title", .type = "string"},
                  {.key = "content", .type = "string"},
                  {.key = "sourceUrl",
                   .type = "string",
                   .doc = "The note's \"obsidian://open?vault=…&file=…\" address."},
                  {.key = "tags", .type = "string[]", .optional = true}}},
      {.name = "SuperagentStatus",
       .doc = "The runtime's install as `superagent_status` answers it.",
       .fields = {{.key = "installed", .type = "boolean"},
                  {.key = "version", .type = "string | null"},
                  {.key = "install_path", .type = "string"},
                  {.key = "binary_path", .type = "string | null", .optional = true},
                  {.key = "supported_os", .type = "boolean"},
                  {.key = "install_incomplete", .type = "boolean"}}},
      {.name = "StatusPayload",
       .doc = "The executor's and the back end's state as their status events carry it.",
       .fields = {{.key = "status", .type = "string"}, {.key = "message", .type = "string"}}},
      {.name = "IsolatedPageStatus",
       .doc = "What the shell says of a page laid over a frame: running, not responding, or ended, with the text to "
              "show.",
       .fields = {{.key = "url", .type = "string"},
                  {.key = "state", .type = "\"running\" | \"not-responding\" | \"ended\""},
                  {.key = "message", .type = "string"}}},
      {.name = "IsolatedPageFocusLeft",
       .doc = "Tab (`back`: Shift+Tab) left the page laid over a frame past its last (first) control.",
       .fields = {{.key = "url", .type = "string"}, {.key = "back", .type = "boolean"}}},
  };
  // The rows hold views of string literals, which last as long as the program, so a copied row
  // stays valid too. Text built at run time would need an owner that lives as long.
  return records;
}

// One row covers commands of a service that take the same argument map. A service whose commands
// differ has several rows, as isolated_page does, so finding a service's first row is not enough.
const std::vector<ServiceArgs>& service_args() {
  // A command is identified by service and name together, since "open" appears under both dialog
  // and shell with different arguments. A question mark after a key lets it be left out, and "|
  // null" also accepts an explicit null, so exit takes {}, { code: null } or { code: 3 }. The
  // Record part of the notification options admits further keys of any type beside title and body.
  static const std::vector<ServiceArgs> args = {
      {.service = "dialog",
       .commands = {"open", "save"},
       .args = "{ options?: { directory?: boolean | null; multiple?: boolean | null; title?: string | null; "
               "defaultPath?: string | null } | null }"},
      {.service = "isolated_page",
       .commands = {"create", "open_window"},
       .args = "{ html: string; title: string; scripts: boolean }"},
      {.service = "isolated_page", .commands = {"release", "stop"}, .args = "{ url: string }"},
      {.service = "isolated_page", .commands = {"focus"}, .args = "{ url: string; back: boolean }"},
      {.service = "isolated_page",
       .commands = {"place"},
       .args = "{ url: string; x: number; y: number; width: number; height: number; visible: boolean }"},
      {.service = "notification",
       .commands = {"notify", "show"},
       .args = "{ options?: ({ title?: string | null; body?: string | null } & Record<string, unknown>) | null }"},
      {.service = "process", .commands = {"exit"}, .args = "{ code?: number | null }"},
      {.service = "shell", .commands = {"open"}, .args = "{ path?: string | null }"},
  };
  return args;
}

// Names come from the constants in the header, so code that emits through the same constants
// cannot drift from this table in spelling.
const std::vector<ShellEvent>& shell_events() {
  // Both status events share StatusPayload, so a change to that record alters both. The payload
  // strings must match record names in wire_records() letter for letter; a misspelled one still
  // compiles.
  static const std::vector<ShellEvent> events = {
      {.name = kExecutorStatusEvent,
       .payload = "StatusPayload",
       .doc = "The local executor's state, at each step of a check or restart."},
      {.name = kConvexStatusEvent,
       .payload = "StatusPayload",
       .doc = "The back end's state, once the shell is set up."},
      {.name = kIsolatedPageStateEvent,
       .payload = "IsolatedPageStatus",
       .doc = "A change of the state of a page laid over a frame, to the window that placed it."},
      {.name = kIsolatedPageFocusLeftEvent,
       .payload = "IsolatedPageFocusLeft",
       .doc = "The keyboard focus left a page laid over a frame, to the window that placed it."},
  };
  return events;
}

}  // namespace druvo
