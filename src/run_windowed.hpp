#pragma once
// The windowed start-up and exit of the shell, with the embedded front end
// it serves. `run` uses the real front end; test programs pass their own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "asset_table_data.hpp"
#include "core/result.hpp"

namespace druvo {

// Runs `body` as an async function in the page of window `label`; `done`
// gets the awaited value as JSON text. Any thread.
using PageFunctionRunner = std::function<void(const std::string& label, const std::string& body,
                                              std::function<void(Result<std::string>)> done)>;

struct WindowedRunOptions {
  const AssetTableData* assets = nullptr;
  // Debug builds load the user interface from the development server.
  bool use_dev_url = false;

  // Test programs only; the program itself uses what it was built with.
  // The back end the embedded front end was built for.
  std::optional<std::string> backend_url;
  // An update feed and signing key of their own.
  struct UpdateSource {
    std::vector<std::string> endpoints;
    std::string pubkey;
  };
  std::optional<UpdateSource> updates;
  // Called once on the main loop after the windows exist.
  std::function<void(PageFunctionRunner)> on_started;
};

int run_windowed(const WindowedRunOptions& options, int argc, char** argv);

}  // namespace druvo
