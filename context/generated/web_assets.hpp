#pragma once
// Generated at build time from web/dist by druvo-embed-assets
// (library druvo_web_assets, see context/CMakeLists.txt).
#include "asset_table_data.hpp"

namespace druvo::generated {
const AssetTableData& web_asset_table();
}  // namespace druvo::generated
