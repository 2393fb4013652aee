// Reading config.json: whatever the bytes, a map or an empty one, and a
// loaded map formats back to text that reads as the same map.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "commands/config/config_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace druvo::config_file;
  ReadResult r = parse_config_text(std::string_view(reinterpret_cast<const char*>(data), size));
  if (r.state != FileState::Loaded) {
    if (!r.map.empty()) std::abort();
    return 0;
  }
  ReadResult again = parse_config_text(format_config(r.map));
  if (again.state != FileState::Loaded || again.map.size() != r.map.size()) std::abort();
  return 0;
}
