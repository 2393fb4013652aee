// Every window test of the whole client uses the executor's port and the
// test back end's: the process holds the machine's fixed-port lock from
// before its first test until it ends.
#include <gtest/gtest.h>

#include <optional>

#include "support/fixed_ports.hpp"

namespace {

class FixedPortsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { lock_ = druvo::testing::hold_fixed_ports(); }
  void TearDown() override { lock_.reset(); }

 private:
  std::optional<druvo::platform::FileLock> lock_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new FixedPortsEnvironment);

}  // namespace
