// The private origin's request handler over the embedded front end.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app_context.hpp"
#include "asset_server.hpp"
#include "generated/web_assets.hpp"

// The context is built once and reused for all inputs. The bytes follow the origin unchanged, NULs
// included, and any status but 200 or 500 aborts the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace druvo;
  static const AppContext ctx = build_app_context(AssetTable(generated::web_asset_table()), "");
  std::string path(reinterpret_cast<const char*>(data), size);
  AssetResponse r = serve_asset_request(ctx, "druvo://localhost" + path);
  if (r.status != 200 && r.status != 500) std::abort();
  return 0;
}
