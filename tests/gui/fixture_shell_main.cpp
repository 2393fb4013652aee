// The windowed shell with the bridge fixture front end embedded in place of
// the real one, for the GUI tests.
#include "asset_table_data.hpp"
#include "run_windowed.hpp"

namespace druvo::generated {
const AssetTableData& gui_fixture_asset_table();
}

int main(int argc, char** argv) {
  druvo::WindowedRunOptions options;
  options.assets = &druvo::generated::gui_fixture_asset_table();
  options.use_dev_url = false;
  return druvo::run_windowed(options, argc, argv);
}
