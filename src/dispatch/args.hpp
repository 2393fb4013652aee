#pragma once
// Decoding a command's payload arguments, with the rejection texts the
// pages know.
#include <span>
#include <string_view>

#include "dispatch/command.hpp"

namespace druvo {

struct Payload {
  Json value = Json::object();
  bool is_bytes = false;  // a raw-bytes IPC body instead of a JSON object
};

// Decodes `specs` from `payload` in order; the first failure is answered as
// "invalid args `<key>` for command `<name>`: <reason>".
Result<CommandArgs> decode_args(std::string_view command, std::span<const ArgSpec> specs, const Payload& payload);

// How the JSON reader names a value it did not expect: "null",
// "boolean `true`", "integer `42`", "floating point `1.5`", "string \"x\"",
// "sequence", "map".
std::string describe_unexpected(const Json& value);

}  // namespace druvo
