#pragma once
// The shapes of the shell's wire beyond its program commands' names and
// arguments: the records the commands answer, the arguments of the service
// commands the pages call, and the events the shell emits with their
// payloads. The user interface's TypeScript contract is generated
// from these tables (tools/native_contract); each type is written as the
// TypeScript type of the JSON value.
#include <string_view>
#include <vector>

namespace druvo {

struct WireField {
  std::string_view key;
  std::string_view type;
  bool optional = false;      // the key may be missing
  std::string_view doc = {};  // one line for the reader of the contract
};

// A JSON object with fixed keys, by the name the contract gives it.
struct WireRecord {
  std::string_view name;
  std::string_view doc;
  std::vector<WireField> fields;
};

// The records of the commands' answers and the events' payloads, each once,
// in the order they are written out.
const std::vector<WireRecord>& wire_records();

// A named TypeScript type for a value that is no record with fixed keys (a
// union of messages, say).
struct WireAlias {
  std::string_view name;
  std::string_view doc;
  std::string_view type;
};

// The aliases, each once, written out after the records.
const std::vector<WireAlias>& wire_aliases();

// What a built-in service reads of its commands' arguments and what it
// answers, for the commands the pages call; `args` and `result` are
// TypeScript types (a record's or alias's name, or written out), empty
// where the contract declares none.
struct ServiceShape {
  std::string_view service;
  std::vector<std::string_view> commands;  // each takes the same map and answers alike
  std::string_view args = {};
  std::string_view result = {};
};

const std::vector<ServiceShape>& service_shapes();

// The events the shell sends the pages, with their names as the pages listen
// to them.
inline constexpr std::string_view kExecutorStatusEvent = "executor-status";
inline constexpr std::string_view kConvexStatusEvent = "convex-status";
inline constexpr std::string_view kIsolatedPageStateEvent = "isolated-page-state";
inline constexpr std::string_view kIsolatedPageFocusLeftEvent = "isolated-page-focus-left";

struct ShellEvent {
  std::string_view name;
  std::string_view payload;  // a type of wire_records() or a TypeScript type
  std::string_view doc;
};

// Every event the shell emits, each once.
const std::vector<ShellEvent>& shell_events();

}  // namespace druvo
