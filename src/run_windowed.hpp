#pragma once
// The windowed start-up and exit of the shell, with the embedded front end
// it serves. `run` uses the real front end; test programs pass their own.
#include "asset_table_data.hpp"

namespace druvo {

struct WindowedRunOptions {
  const AssetTableData* assets = nullptr;
  // Debug builds load the user interface from the development server.
  bool use_dev_url = false;
};

int run_windowed(const WindowedRunOptions& options, int argc, char** argv);

}  // namespace druvo
