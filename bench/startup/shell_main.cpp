// The windowed shell serving the bench page.
#include "asset_table_data.hpp"
#include "run_windowed.hpp"

namespace druvo::generated {
const AssetTableData& bench_startup_asset_table();
}

int main(int argc, char** argv) {
  druvo::WindowedRunOptions options;
  options.assets = &druvo::generated::bench_startup_asset_table();
  return druvo::run_windowed(options, argc, argv);
}
