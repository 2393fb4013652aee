#pragma once
// The application context over the fixture front end (tests/fixtures/dist),
// whose asset table the build generates with the real generator.
#include "app_context.hpp"

namespace druvo::generated {
const AssetTableData& fixture_asset_table();
}

namespace druvo::testing {

inline const AppContext& fixture_context() {
  static const AppContext ctx = build_app_context(AssetTable(generated::fixture_asset_table()), "");
  return ctx;
}

}  // namespace druvo::testing
