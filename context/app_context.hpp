#pragma once
// The application context: everything the shell builds the application
// from, assembled once before the event loop starts and read-only after.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app_config.hpp"
#include "asset_table.hpp"
#include "core/result.hpp"
#include "permission_set.hpp"
#include "semantic_version.hpp"

namespace druvo {

struct PackageInfo {
  std::string name;
  SemanticVersion version;  // what "plugin:app|version" answers
  std::string authors;
  std::string description;
};

struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::string_view rgba;  // compiled-in pixels, 4 bytes each
};

// The scripts the shell injects into every page, in this order, before the
// page's own scripts: the core API object first, then one per service, each
// adding its member to that object when it exists. The web-view shell
// supplies the texts.
struct GlobalApiScript {
  std::string_view slot;
  std::string_view text;
};
inline constexpr std::size_t kGlobalApiScriptCount = 7;

struct AppContext {
  AppConfig config;
  AssetTable assets;
  RgbaImage default_window_icon;       // also the tray's icon
  std::optional<RgbaImage> tray_icon;  // none configured
  PackageInfo package;
  PermissionSet permissions;
  std::array<GlobalApiScript, kGlobalApiScriptCount> global_api_scripts;
};

// The back-end deployment the program was built for (a build setting).
std::string_view built_backend_url();

// Builds the context from constants and takes the asset table. Throws
// std::runtime_error when a constant does not parse; `backend_url` defaults
// to the built one.
AppContext build_app_context(AssetTable assets);
AppContext build_app_context(AssetTable assets, std::string_view backend_url);

// Builds the context on a thread of its own with an 8 MiB stack and waits
// for it; fails with the thread-creation text when no such thread can be
// made. A failure inside the construction is rethrown here.
Result<AppContext> construct_app_context(AssetTable assets);
Result<AppContext> construct_app_context(AssetTable assets, std::string_view backend_url);

}  // namespace druvo
