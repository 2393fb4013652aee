// The permission set and the service table name the same commands: a grant
// the table neither answers nor declares absent would reach the page as "not
// available" by accident, a route without a grant would be code no page can
// call. The contract's argument shapes are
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
  std::set<std::string> granted_services;
  for (const auto& [key, entries] : resolved_permission_set().allowed) {
    granted.insert(key);
    granted_services.insert(key.substr(7, key.find('|') - 7));
  }
  const BuiltinServices::RoutedCommands table = BuiltinServices::routed_commands();
  std::set<std::string> routed;
  for (const std::string& key : table.commands) {
    EXPECT_TRUE(routed.insert(key).second) << key << " is routed twice";
  }
  const std::set<std::string> absent(table.absent_services.begin(), table.absent_services.end());
  for (const std::string& key : granted) {
    bool answered = routed.contains(key) || absent.contains(key.substr(7, key.find('|') - 7));
    EXPECT_TRUE(answered) << key << " is granted but has no route";
  }
  for (const std::string& key : routed) EXPECT_TRUE(granted.contains(key)) << key << " is routed but not granted";
  for (const std::string& service : absent) {
    EXPECT_TRUE(granted_services.contains(service)) << "the absent service " << service << " has no grant";
    for (const std::string& key : routed) {
      EXPECT_FALSE(key.starts_with("plugin:" + service + "|")) << key << " is routed in an absent service";
    }
  }
}

// The contract's service shapes name commands the services answer, each once.
TEST(ServiceRoutes, EveryDeclaredShapeIsOfARoutedCommand) {
  const std::vector<std::string> commands = BuiltinServices::routed_commands().commands;
  const std::set<std::string> routed(commands.begin(), commands.end());
  std::set<std::string> shaped;
  for (const ServiceShape& shape : service_shapes()) {
    for (std::string_view command : shape.commands) {
      std::string key = "plugin:" + std::string(shape.service) + "|" + std::string(command);
      EXPECT_TRUE(routed.contains(key)) << key << " has a shape but no route";
      EXPECT_TRUE(shaped.insert(key).second) << key << " has two shapes";
    }
  }
}

}  // namespace
}  // namespace druvo::webshell
