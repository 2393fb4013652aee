#pragma once
// Generated at build time from icons/128x128@2x.png (see context/CMakeLists.txt).
#include "asset_table_data.hpp"

namespace druvo::generated {
const RgbaImageData& default_window_icon();
}  // namespace druvo::generated
