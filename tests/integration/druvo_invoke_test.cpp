#include <gtest/gtest.h>

#include "platform/process.hpp"
#include "support/temp_home.hpp"

namespace druvo {
namespace {

struct Outcome {
  int code;
  std::string out;
};

Outcome invoke(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {(testing::bin_dir() / "druvo-invoke").string()};
  argv.insert(argv.end(), args.begin(), args.end());
  auto r = platform::run_capture(argv, platform::RunOptions{std::nullopt, std::nullopt, std::chrono::seconds(20)});
  EXPECT_TRUE(r.ok()) << r.error();
  return {r->exit_code, r->stdout_text};
}

TEST(DruvoInvoke, RunsCommandsAgainstTheConfigFileOfItsHome) {
  testing::TempHome home;
  home.write_config(R"({"clientId":"desktop-box-00ff","deviceName":" Box "})");
  EXPECT_EQ(invoke({"get_device_identity"}).out, "{\"clientId\":\"desktop-box-00ff\",\"deviceName\":\" Box \"}\n");
  auto set = invoke({"config_set", R"({"key":"theme","value":{"b":1,"a":2}})"});
  EXPECT_EQ(set.code, 0);
  EXPECT_EQ(set.out, "null\n");
  EXPECT_EQ(invoke({"config_get", R"({"key":"theme"})"}).out, "{\"a\":2,\"b\":1}\n");
  EXPECT_EQ(home.read_config(),
            "{\n  \"clientId\": \"desktop-box-00ff\",\n  \"deviceName\": \" Box \",\n  \"theme\": {\n    \"a\": 2,\n"
            "    \"b\": 1\n  }\n}");
}

TEST(DruvoInvoke, RejectionsExitOneWithTheText) {
  testing::TempHome home;
  auto unknown = invoke({"git_stash_and_pull", R"({"path":"/tmp"})"});
  EXPECT_EQ(unknown.code, 1);
  EXPECT_EQ(unknown.out, "Command git_stash_and_pull not found\n");
  auto bad = invoke({"config_get", R"({"key":1})"});
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.out, "invalid args `key` for command `config_get`: invalid type: integer `1`, expected a string\n");
  EXPECT_EQ(invoke({"config_get", "{not json"}).code, 2);
}

}  // namespace
}  // namespace druvo
