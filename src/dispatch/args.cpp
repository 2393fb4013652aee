/*
 * Checks a command's payload against its argument specs and hands the accepted values on as
 * CommandArgs. decode_args walks the specs in order, has check judge the values it finds, and
 * turns the first reason returned into a rejection text; an empty optional from a check function
 * means the value fits. The accessors of CommandArgs rely on this step and do not repeat it, so a
 * key must be read with the accessor that matches its declared type.
 */
#include "dispatch/args.hpp"

#include <charconv>
#include <cstdio>
#include <limits>

namespace druvo {
namespace {

// A text as the JSON reader quotes it in its messages: in double quotes,
// with quotes, backslashes and control characters escaped.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[12];
          std::snprintf(buf, sizeof buf, "\\u{%x}", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// A floating-point number as the reader prints it: shortest round-trip
// digits, never an exponent, always with a decimal point.
std::string float_text(double d) {
  // Fixed notation spells out every place, 309 digits for the largest double, so the buffer must
  // hold far more than the 17 significant digits a double needs.
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
  std::string s(buf, r.ptr);
  // Shortest digits drop the fraction of a whole number, so 3.0 prints as 3 and gets its .0 back
  // here. The search for n or i spares nan and inf that suffix.
  if (s.find('.') == std::string::npos && s.find_first_of("ni") == std::string::npos) s += ".0";
  return s;
}

std::string invalid_type(const Json& v, std::string_view expected) {
  return "invalid type: " + describe_unexpected(v) + ", expected " + std::string(expected);
}

std::string invalid_value(const Json& v, std::string_view expected) {
  return "invalid value: " + describe_unexpected(v) + ", expected " + std::string(expected);
}

// An unsigned integer of at most `max`; the reason of the failure otherwise.
std::optional<std::string> check_unsigned(const Json& v, std::uint64_t max, std::string_view name) {
  // This test has to come first because is_number_integer is also true for unsigned numbers. A u64
  // of 18446744073709551615 read as int64 would turn negative and be refused.
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() > max) return invalid_value(v, name);
    return std::nullopt;
  }
  if (v.is_number_integer()) {
    // Numbers the page sends arrive unsigned; a signed one is negative only
    // when its value is.
    if (v.get<std::int64_t>() < 0 || static_cast<std::uint64_t>(v.get<std::int64_t>()) > max)
      return invalid_value(v, name);
    return std::nullopt;
  }
  return invalid_type(v, name);
}

std::optional<std::string> check_text(const Json& v) {
  if (v.is_string()) return std::nullopt;
  return invalid_type(v, "a string");
}

std::optional<std::string> check_exec_opts(const Json& v) {
  if (!v.is_object()) return invalid_type(v, "struct ExecOpts");
  // A null timeout_ms counts as absent, while env_overrides must be a map whenever its key is
  // present. Other keys are not looked at.
  if (auto it = v.find("timeout_ms"); it != v.end() && !it->is_null()) {
    if (auto bad = check_unsigned(*it, std::numeric_limits<std::uint64_t>::max(), "u64")) return bad;
  }
  if (auto it = v.find("env_overrides"); it != v.end()) {
    if (!it->is_object()) return invalid_type(*it, "a map");
    for (const auto& [k, val] : it->items()) {
      if (auto bad = check_text(val)) return bad;
    }
  }
  return std::nullopt;
}

// The reason `v` does not fit `type`, or none when it does. Null is handled
// by the caller for optional arguments.
std::optional<std::string> check(const Json& v, ArgType type) {
  switch (type) {
    case ArgType::Text:
      return check_text(v);
    case ArgType::Bool:
      if (v.is_boolean()) return std::nullopt;
      return invalid_type(v, "a boolean");
    case ArgType::U32:
      return check_unsigned(v, std::numeric_limits<std::uint32_t>::max(), "u32");
    case ArgType::TextList:
      if (!v.is_array()) return invalid_type(v, "a sequence");
      for (const auto& item : v) {
        if (auto bad = check_text(item)) return bad;
      }
      return std::nullopt;
    case ArgType::Any:
      // Nothing is tested, so null passes too: config_set with a null value reaches its handler,
      // while a missing value is still rejected by decode_args.
      return std::nullopt;
    case ArgType::ExecOpts:
      return check_exec_opts(v);
  }
  return std::nullopt;
}

std::string rejection(std::string_view command, std::string_view key, const std::string& reason) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + reason;
}

}  // namespace

std::string describe_unexpected(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_unsigned:
      return "integer `" + std::to_string(v.get<std::uint64_t>()) + "`";
    case Json::value_t::number_integer:
      return "integer `" + std::to_string(v.get<std::int64_t>()) + "`";
    case Json::value_t::number_float:
      return "floating point `" + float_text(v.get<double>()) + "`";
    case Json::value_t::string:
      return "string " + quoted(v.get<std::string>());
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    case Json::value_t::binary:
      return "byte array";
    case Json::value_t::discarded:
      return "unit";
  }
  return "unit";
}

Result<CommandArgs> decode_args(std::string_view command, std::span<const ArgSpec> specs, const Payload& payload) {
  Json values = Json::object();
  for (const ArgSpec& spec : specs) {
    // The test sits inside the loop, so a command without arguments accepts a raw-bytes payload
    // and ignores it.
    if (payload.is_bytes) {
      return make_error(ErrorCode::argument,
                        rejection(command, spec.key,
                                  "command " + std::string(command) + " expected a value for key " +
                                      std::string(spec.key) + " but the IPC call used a bytes payload"));
    }
    const Json* found = nullptr;
    if (payload.value.is_object()) {
      auto it = payload.value.find(spec.key);
      if (it != payload.value.end()) found = &*it;
    }
    if (found == nullptr) {
      if (spec.optional) continue;
      return make_error(ErrorCode::argument, rejection(command, spec.key,
                                                       "command " + std::string(command) + " missing required key " +
                                                           std::string(spec.key)));
    }
    // Skipping a null here makes it look missing to the accessors. A null for a required argument
    // goes on to check, where Text, for one, reports an invalid type.
    if (found->is_null() && spec.optional) continue;
    if (auto bad = check(*found, spec.type)) return make_error(ErrorCode::argument, rejection(command, spec.key, *bad));
    values[std::string(spec.key)] = *found;
  }
  // The result owns copies of the values but only views the command name, so the characters behind
  // command must outlive it.
  return CommandArgs(command, std::move(values));
}

const std::string& CommandArgs::text(std::string_view key) const {
  // at throws for a missing key, so this suits required text only. The reference points into
  // values_ and is valid no longer than this object.
  return values_.at(std::string(key)).get_ref<const std::string&>();
}

std::optional<std::string> CommandArgs::opt_text(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->get<std::string>();
}

bool CommandArgs::boolean(std::string_view key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  return it->get<bool>();
}

std::optional<std::uint32_t> CommandArgs::opt_u32(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // The narrowing loses nothing for an argument declared U32, since check_unsigned has already
  // refused values above 4294967295.
  return static_cast<std::uint32_t>(it->get<std::uint64_t>());
}

std::vector<std::string> CommandArgs::text_list(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  return it->get<std::vector<std::string>>();
}

const Json& CommandArgs::json(std::string_view key) const {
  // One shared null gives the absent case something to return by reference that outlives the call.
  static const Json null_value;
  auto it = values_.find(key);
  if (it == values_.end()) return null_value;
  return *it;
}

CommandResult not_built(const CommandArgs& args) {
  return make_error(ErrorCode::refused, "Command " + std::string(args.command()) + " is not built yet");
}

}  // namespace druvo
