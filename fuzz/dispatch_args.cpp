// The dispatcher's decoding: a bridge request's text, parsed with the
// nesting bound, decoded against every command's arguments.
#include <cstdint>
#include <string_view>

#include "core/json_limits.hpp"
#include "dispatch/args.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace druvo;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Payload payload;
  // Text that is refused comes back as a discarded value, so the loop below sees only parsed JSON.
  payload.value = json_limits::parse_bounded(text);
  if (payload.value.is_discarded()) return 0;
  for (const CommandSpec& spec : command_table()) {
    auto args = decode_args(spec.name, spec.args, payload);
    // The same payload is tried on every command, so arguments that do not fit are expected here
    // and are no finding.
    if (!args) continue;
    for (const ArgSpec& arg : spec.args) {
      // Absent arguments are skipped; those present are read through the accessor of their
      // declared type, which must cope with whatever decode_args let through.
      if (!args->has(arg.key)) continue;
      switch (arg.type) {
        case ArgType::Text:
          (void)args->text(arg.key);
          break;
        case ArgType::Bool:
          (void)args->boolean(arg.key);
          break;
        case ArgType::U32:
          (void)args->opt_u32(arg.key);
          break;
        case ArgType::TextList:
          (void)args->text_list(arg.key);
          break;
        case ArgType::Any:
        case ArgType::ExecOpts:
          (void)args->json(arg.key).dump();
          break;
      }
    }
  }
  return 0;
}
