/*
 * Fills the configuration from compiled-in constants. The back-end URL is the only input that
 * varies, and it reaches nothing but the content security policy. That policy is built first, so a
 * URL that does not parse returns its error before any field is set. Whatever is not assigned
 * keeps the default its struct declares.
 */
#include "app_config.hpp"

#include "app_identity.hpp"
#include "content_security_policy.hpp"
#include "update_key.hpp"

namespace druvo {

// Stops the build on a mismatch, because the configuration and the package version the context
// parses both come from kAppVersion alone.
static_assert(kAppVersion == DRUVO_VERSION, "the compiled version and the project version differ");

Result<AppConfig> compiled_app_config(std::string_view backend_url) {
  auto csp = compiled_content_security_policy(backend_url);
  if (!csp) return std::move(csp).take_error();

  AppConfig c;
  c.product_name = std::string(kProductName);
  c.version = std::string(kAppVersion);
  c.identifier = std::string(kAppIdentifier);
#ifndef NDEBUG
  c.dev_url = "http://localhost:5173/";
#endif
  c.frontend_dist = "../../web/dist";

  WindowConfig main;
  main.label = std::string(kMainWindowLabel);
  main.url = "index.html";
  main.title = std::string(kProductName);
  main.width = 1400;
  main.height = 900;
  main.min_width = 900;
  main.min_height = 600;
  main.hidden_title = true;
  main.title_bar_style = TitleBarStyle::overlay;
  c.windows.push_back(std::move(main));

  c.security.csp = std::move(*csp);
  c.bundle.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                    "icons/icon.ico"};
  c.bundle.external_bin = {"binaries/druvo-executor"};
  c.updater = Json{{"active", true},
                   {"dialog", false},
                   {"endpoints", Json::array({std::string(kUpdateFeedUrl)})},
                   {"pubkey", std::string(kUpdatePublicKey)}};
  return c;
}

}  // namespace druvo
