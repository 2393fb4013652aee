#pragma once
// JSON as the command boundary speaks it: objects keep the order in which
// their keys were written, because several answers are specified key by key.
#include <nlohmann/json.hpp>

namespace druvo {
using Json = nlohmann::ordered_json;
}  // namespace druvo
