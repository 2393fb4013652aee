// The permission set and the service table name the same commands: a grant
// without a route would reach the page as "not available", a route without
// a grant would be code no page can call. The contract's argument shapes are
// of commands the table routes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "contract/wire_shapes.hpp"
#include "permission_set.hpp"
#include "webshell/services.hpp"

namespace druvo::webshell {
namespace {

TEST(ServiceRoutes, EveryGrantHasARouteAndEveryRouteAGrant) {
  std::set<std::string> granted;
  for (const auto& [key, entries] : resolved_permission_set().allowed) granted.insert(key);
  std::set<std::string> routed;
  for (const std::string& key : BuiltinServices::routed_commands()) {
    EXPECT_TRUE(routed.insert(key).second) << key << " is routed twice";
  }
  for (const std::string& key : granted) EXPECT_TRUE(routed.contains(key)) << key << " is granted but has no route";
  for (const std::string& key : routed) EXPECT_TRUE(granted.contains(key)) << key << " is routed but not granted";
}

// The contract's service argument shapes name commands the services answer.
TEST(ServiceRoutes, EveryDeclaredArgumentShapeIsOfARoutedCommand) {
  std::set<std::string> routed;
  for (const std::string& key : BuiltinServices::routed_commands()) routed.insert(key);
  for (const ServiceArgs& shape : service_args()) {
    for (std::string_view command : shape.commands) {
      std::string key = "plugin:" + std::string(shape.service) + "|" + std::string(command);
      EXPECT_TRUE(routed.contains(key)) << key << " has an argument shape but no route";
    }
  }
}

}  // namespace
}  // namespace druvo::webshell
