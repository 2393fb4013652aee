/*
 * Runs the druvo-invoke program as a separate process and checks its output, its exit code and the
 * config file it leaves. Each test first makes a TempHome, which must outlive the runs because
 * their arguments never name the folder. Most go through invoke(), which passes a command name and
 * its JSON text and hands back what was printed. Exit code 0 goes with a printed result, 1 with a
 * rejected command and 2 with an argument that can't be taken as JSON. The writer tests check what
 * happens when processes that share only the file write at once or die halfway.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "core/json.hpp"
#include "platform/process.hpp"
#include "support/temp_home.hpp"

namespace druvo {
namespace {

struct Outcome {
  int code;
  std::string out;
};

// A rejection's text arrives in out as well, since the program prints it on standard output. The
// 20-second limit keeps a hanging program from holding up the whole run.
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
  // The value is sent with b before a and comes back with a first: objects are kept in key order.
  auto set = invoke({"config_set", R"({"key":"theme","value":{"b":1,"a":2}})"});
  EXPECT_EQ(set.code, 0);
  EXPECT_EQ(set.out, "null\n");
  EXPECT_EQ(invoke({"config_get", R"({"key":"theme"})"}).out, "{\"a\":2,\"b\":1}\n");
  // Compared byte for byte: two-space indent, no newline at the end, and the keys that were there
  // before, including the spaces in " Box ", left as they were.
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
  // Text that isn't JSON never reaches a command, so it exits with 2, not with 1 as a command's
  // refusal does.
  EXPECT_EQ(invoke({"config_get", "{not json"}).code, 2);
}

TEST(DruvoInvoke, AnArgumentNestedTooDeepIsRefusedBeforeDecoding) {
  testing::TempHome home;
  // Comes to about 100,000 characters. Linux usually limits a single argument to 128 KiB, so at
  // 70,000 brackets each way the program could not even be started.
  std::string deep = R"({"key":"k","value":)" + std::string(50000, '[') + std::string(50000, ']') + "}";
  auto r = invoke({"config_set", deep});
  EXPECT_EQ(r.code, 2);
  EXPECT_FALSE(std::filesystem::exists(home.config_file()));
}

// Clients and druvo-invoke in other processes write one file: each writer
// re-reads it under the shared lock, so every key lands.
TEST(ConfigWriters, ProcessesWritingDistinctKeysAtOnceLoseNone) {
  testing::TempHome home;
  home.write_config(R"({"clientId":"desktop-box-00ff"})");
  constexpr int kWriters = 8;
  constexpr int kKeysEach = 12;
  std::vector<std::thread> writers;
  std::atomic<int> failures{0};
  for (int w = 0; w < kWriters; ++w) {
    // w is copied because the loop goes on changing it while the threads run; failures is shared
    // by all of them and therefore atomic.
    writers.emplace_back([w, &failures] {
      for (int k = 0; k < kKeysEach; ++k) {
        std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
        auto r = platform::run_capture({(testing::bin_dir() / "druvo-invoke").string(), "config_set",
                                        R"({"key":")" + key + R"(","value":)" + std::to_string(k) + "}"},
                                       platform::RunOptions{std::nullopt, std::nullopt, std::chrono::seconds(20)});
        if (!r.ok() || r->exit_code != 0) ++failures;
      }
    });
  }
  for (auto& t : writers) t.join();
  EXPECT_EQ(failures, 0);
  auto file = Json::parse(home.read_config());
  // 8 writers with 12 keys each make 96, plus the clientId that was there first: 97.
  EXPECT_EQ(file.size(), static_cast<size_t>(kWriters * kKeysEach + 1));
  for (int w = 0; w < kWriters; ++w) {
    for (int k = 0; k < kKeysEach; ++k) {
      // The default of -1 stands for a lost key; the values written run from 0 to 11, so it can't
      // be mistaken for one.
      EXPECT_EQ(file.value("w" + std::to_string(w) + "k" + std::to_string(k), -1), k);
    }
  }
  EXPECT_EQ(file["clientId"], "desktop-box-00ff");
}

// A writer killed in the middle of its write leaves its temporary copy
// (with the secret in it); the next write removes it.
TEST(ConfigWriters, ATemporaryCopyOfAKilledWriterIsRemovedByTheNextWrite) {
  testing::TempHome home;
  home.write_config(R"({"executorSecret":"s3cret"})");
  // The killed writer: a process that wrote part of a temporary copy under
  // the name writers use and was killed before its rename.
  platform::SpawnOptions writer;
  // The path after the script becomes $0. The sleep keeps the process alive after its partial
  // write, so that the kill finds it before any rename.
  writer.argv = {"/bin/sh", "-c", "printf '{\"executorSecret\": \"s3' > \"$0\"; sleep 30",
                 (home.druvo_dir() / "config.json.tmp-4242-0").string()};
  auto killed = platform::spawn(writer);
  ASSERT_TRUE(killed.ok()) << killed.error();
  // Waits up to 2 seconds (200 times 10 ms) for the file, because spawn returns before the shell
  // has created it.
  for (int i = 0; i < 200 && !std::filesystem::exists(home.druvo_dir() / "config.json.tmp-4242-0"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(killed->pid(), SIGKILL);
  (void)killed->wait();
  ASSERT_TRUE(std::filesystem::exists(home.druvo_dir() / "config.json.tmp-4242-0"));
  // Shares the start of the name but is no temporary copy, so the cleanup must leave it alone.
  testing::write_file(home.druvo_dir() / "config.json.notes", "kept");

  EXPECT_EQ(invoke({"config_set", R"({"key":"theme","value":"dark"})"}).code, 0);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(home.druvo_dir()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"config.json", "config.json.lock", "config.json.notes"}));
  EXPECT_EQ(Json::parse(home.read_config())["executorSecret"], "s3cret");
}

// A FIFO as config.json reads as no file: the commands answer at once.
TEST(DruvoInvoke, AFifoAsTheConfigFileHoldsNothingUp) {
  testing::TempHome home;
  std::filesystem::create_directories(home.druvo_dir());
  // Opening a FIFO for reading normally blocks until somebody opens it for writing, and here
  // nobody does.
  ASSERT_EQ(::mkfifo(home.config_file().c_str(), 0600), 0);
  auto started = std::chrono::steady_clock::now();
  auto get = invoke({"config_get", R"({"key":"clientId"})"});
  EXPECT_EQ(get.code, 0);
  EXPECT_EQ(get.out, "null\n");
  auto set = invoke({"config_set", R"({"key":"theme","value":"dark"})"});
  EXPECT_EQ(set.code, 0);
  EXPECT_EQ(set.out, "null\n");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  // The write put a regular file in the FIFO's place. It holds only the new key, since there was
  // nothing earlier to keep.
  EXPECT_EQ(home.read_config(), "{\n  \"theme\": \"dark\"\n}");
}

}  // namespace
}  // namespace druvo
