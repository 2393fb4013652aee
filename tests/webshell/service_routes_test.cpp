// The permission set and the service table name the same commands: a grant
// without a route would reach the page as "not available", a route without
// a grant would be code no page can call.
#include <gtest/gtest.h>

#include <set>
#include <string>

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

}  // namespace
}  // namespace druvo::webshell
