/*
 * Turns the constants and an asset table into one context, throwing when a constant does not
 * parse. The construct functions do the same work on a thread with a stack of chosen size and hand
 * the result back. The overloads without a URL pass the built one.
 */
#include "app_context.hpp"

#include <stdexcept>

#include "app_identity.hpp"
#include "generated/default_icon.hpp"
#include "platform/big_stack_thread.hpp"

namespace druvo {

std::string_view built_backend_url() { return DRUVO_BACKEND_URL; }

AppContext build_app_context(AssetTable assets) { return build_app_context(assets, built_backend_url()); }

AppContext build_app_context(AssetTable assets, std::string_view backend_url) {
  auto config = compiled_app_config(backend_url);
  if (!config) throw std::runtime_error(config.error());
  auto version = parse_semantic_version(config->version);
  if (!version) throw std::runtime_error(version.error());

  const RgbaImageData& icon = generated::default_window_icon();
  // Initialised in declaration order. The icon views the generated pixels, and its width is
  // widened first so the byte count is not computed in 32 bits.
  AppContext ctx{
      std::move(*config),
      assets,
      RgbaImage{icon.width, icon.height, std::string_view(icon.rgba, std::size_t{icon.width} * icon.height * 4)},
      std::nullopt,
      PackageInfo{std::string(kProductName), std::move(*version), "", ""},
      resolved_permission_set(),
      {{{"core", {}},
        {"dialog", {}},
        {"notification", {}},
        {"process", {}},
        {"shell", {}},
        {"store", {}},
        {"updater", {}}}},
  };
  return ctx;
}

Result<AppContext> construct_app_context(AssetTable assets) {
  return construct_app_context(assets, built_backend_url());
}

Result<AppContext> construct_app_context(AssetTable assets, std::string_view backend_url) {
  // Optional because an asset table has no default constructor, so there can be no empty context
  // to assign to.
  std::optional<AppContext> built;
  auto ran = platform::run_on_thread_with_stack(platform::kContextStackBytes,
                                                [&] { built.emplace(build_app_context(assets, backend_url)); });
  if (!ran) return std::move(ran).take_error();
  return std::move(*built);
}

}  // namespace druvo
