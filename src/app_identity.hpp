#pragma once
// Names and addresses the application is built with. The compiled
// configuration (context/) is made from these; the shell uses them too (the
// app-data folder is named after the identifier, the installer is on the
// download host).
#include <string_view>

namespace druvo {

inline constexpr std::string_view kProductName = "Druvo";
inline constexpr std::string_view kAppVersion = "0.7.72";
// Reverse-domain identifier; names the per-user application-data folder.
inline constexpr std::string_view kAppIdentifier = "ai.druvo.app";
// The product's own domain: its subdomains are admitted by the policy.
inline constexpr std::string_view kProductDomain = "druvo.ai";
// Serves the back-end service and the web application.
inline constexpr std::string_view kServiceHost = "app.druvo.ai";
// Serves the installers and the update feed.
inline constexpr std::string_view kDownloadHost = "downloads.druvo.ai";
inline constexpr std::string_view kUpdateFeedUrl = "https://downloads.druvo.ai/latest.json";
// The back-end service's cloud: its hosts are admitted by the policy.
inline constexpr std::string_view kConvexCloudDomain = "convex.cloud";
// The private origin that serves the embedded front end, and its https form
// (the form the origin takes where the web view maps it onto https).
inline constexpr std::string_view kPrivateOrigin = "druvo://localhost";
inline constexpr std::string_view kPrivateOriginHttps = "https://druvo.localhost";
// The scheme of the pages built from agent output, each page an origin of
// its own ("druvo-isolated://<id>"), which the private origin's page frames.
inline constexpr std::string_view kIsolatedPageScheme = "druvo-isolated";
// Label of the one window of the compiled configuration.
inline constexpr std::string_view kMainWindowLabel = "main";

}  // namespace druvo
