// Starting the executor: environment, client id and its write-back,
// working folder and log files, with a stand-in program that records what
// it was given.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "app_identity.hpp"
#include "commands/config/config_file.hpp"
#include "executor/launch.hpp"
#include "support/temp_home.hpp"

namespace druvo::executor {
namespace {
namespace fs = std::filesystem;
using druvo::testing::read_file;
using druvo::testing::TempDir;
using druvo::testing::TempHome;
using druvo::testing::write_file;

// A program that writes its environment and working folder beside the
// config file, then one line to each standard stream.
struct RecordingProgram {
  // The order of these members matters: program and resources are built from dir, so dir has to be
  // declared, and thus constructed, before them.
  TempDir dir;
  fs::path program = dir.path() / "druvo-executor";
  fs::path resources = dir.path() / "resources";
  RecordingProgram() {
    // The script finds its output folder through the HOME it is given, so both records land in the
    // test's home, where run_once reads them.
    write_file(program,
               "#!/bin/sh\n"
               "env > \"$HOME/seen-env\"\n"
               "pwd > \"$HOME/seen-cwd\"\n"
               "echo to-stdout\n"
               "echo to-stderr >&2\n");
    // Without the execute bit the system would refuse to run the script at all.
    fs::permissions(program, fs::perms::owner_all);
    // The folder stays empty here. The first test relies on that when it expects no
    // DRUVO_PLAYWRIGHT_DIR, and FoldersOfTheStart adds pw to get the opposite.
    fs::create_directories(resources);
  }
  LaunchOptions options() const { return LaunchOptions{program, resources}; }
};

// What one run of the recording program left behind: its environment by name, and its working
// folder without the final newline.
struct Seen {
  std::map<std::string, std::string> env;
  std::string cwd;
};

// Starts the program, waits for it to exit and only then reads its records, since they are
// complete only after the exit. A failed start is recorded as a test failure and gives an empty
// Seen.
Seen run_once(const TempHome& home, const LaunchOptions& options) {
  auto child = start_executor(options);
  // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
  // void. That is why the early return follows by hand.
  EXPECT_TRUE(child.ok()) << (child.ok() ? "" : child.error());
  Seen run;
  if (!child.ok()) return run;
  EXPECT_EQ(child->wait().value(), 0);
  std::istringstream lines(read_file(home.path() / "seen-env"));
  std::string line;
  while (std::getline(lines, line)) {
    // The split is at the first equals sign, so A=b=c gives the name A and the value b=c. A line
    // without one, such as the rest of a value that spans lines, is skipped.
    auto eq = line.find('=');
    if (eq != std::string::npos) run.env[line.substr(0, eq)] = line.substr(eq + 1);
  }
  run.cwd = read_file(home.path() / "seen-cwd");
  // pwd ends its line with a newline. The check matters because pop_back on an empty string is
  // undefined.
  if (!run.cwd.empty()) run.cwd.pop_back();
  return run;
}

nlohmann::json config_of(const TempHome& home) { return nlohmann::json::parse(home.read_config()); }

TEST(ExecutorLaunch, WithoutConfigFileUsesDefaultsAndWritesANewId) {
  TempHome home;
  RecordingProgram p;
  // A variable the launcher knows nothing of, to show that the parent's environment is passed on
  // and not replaced.
  druvo::testing::ScopedEnv mark("DRUVO_LAUNCH_TEST_MARK", "inherited");
  Seen run = run_once(home, p.options());

  EXPECT_EQ(run.env["CONVEX_URL"], "https://app.druvo.ai/api");
  // The count has to come before the lookup: operator[] inserts an empty string for a missing
  // name, so afterwards an absent variable would look like one set to nothing.
  EXPECT_EQ(run.env.count("EXECUTOR_SECRET"), 1u);
  EXPECT_EQ(run.env["EXECUTOR_SECRET"], "");
  EXPECT_EQ(run.env["EXECUTION_MODE"], "cli");
  EXPECT_EQ(run.env["POLL_INTERVAL"], "5000");
  EXPECT_EQ(run.env["MAX_TURNS"], "50");
  EXPECT_EQ(run.env["AGENT_TIMEOUT"], "900000");
  EXPECT_EQ(run.env["DRUVO_LAUNCH_TEST_MARK"], "inherited");
  EXPECT_EQ(run.env["DRUVO_PARENT_PID"], std::to_string(::getpid()));
  EXPECT_EQ(run.env["EXECUTOR_DEVICE_NAME"], machine_name());
  EXPECT_EQ(run.env.count("DRUVO_PLAYWRIGHT_DIR"), 0u);
  fs::path downloads = home.path() / ".local" / "share" / std::string(kAppIdentifier) / "ms-playwright";
  EXPECT_EQ(run.env["PLAYWRIGHT_BROWSERS_PATH"], downloads.string());
  EXPECT_TRUE(fs::is_directory(downloads));
  // The colons on both sides make this match a whole entry, with another entry before and after
  // it.
  EXPECT_NE(run.env["PATH"].find(":/usr/bin:"), std::string::npos);
  EXPECT_NE(run.env["PATH"].find((home.path() / ".local/bin").string()), std::string::npos);
  // With no Documents folder in this home, the home itself is the working folder.
  EXPECT_EQ(run.cwd, home.path().string());

  const std::string& id = run.env["EXECUTOR_CLIENT_ID"];
  // The last part is a hexadecimal number from 0 to ffff without leading zeros: an ending of -3f
  // matches, -03f does not. The longest id that fits has 8 + 24 + 1 + 4 = 37 characters.
  EXPECT_TRUE(std::regex_match(id, std::regex("desktop-[A-Za-z0-9-]{1,24}-(0|[1-9a-f][0-9a-f]{0,3})"))) << id;
  nlohmann::json stored = config_of(home);
  // Comparing the whole object also shows that no other key, such as a default URL, was written to
  // the file.
  EXPECT_EQ(stored, (nlohmann::json{{"clientId", id}, {"deviceName", machine_name()}}));

  // The logs: appended, private, in a private folder.
  EXPECT_EQ(read_file(home.druvo_dir() / "executor.log"), "to-stdout\n");
  EXPECT_EQ(read_file(home.druvo_dir() / "executor.err"), "to-stderr\n");
  struct stat st {};
  ASSERT_EQ(::stat((home.druvo_dir() / "executor.log").c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries, leaving the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(home.druvo_dir().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // The next start keeps the id and appends to the logs.
  Seen again = run_once(home, p.options());
  // The second start can only know the id from the config file that the first one wrote.
  EXPECT_EQ(again.env["EXECUTOR_CLIENT_ID"], id);
  EXPECT_EQ(read_file(home.druvo_dir() / "executor.log"), "to-stdout\nto-stdout\n");
}

TEST(ExecutorLaunch, ConfigValuesDecideTheEnvironment) {
  struct Case {
    const char* name;
    const char* config;
    std::string convex_url;
    std::string secret;
    std::optional<std::string> client_id;  // none: a new one is generated
    std::string device_name;               // "": the machine name
  };
  const std::string fallback_url = default_convex_url();
  // A URL of the wrong type falls back to the default, but an empty string is a value and is
  // passed on as it is. The id is folded only to recognise a placeholder: "  Desktop " is
  // replaced, while " real-id " keeps its spaces. The device name is the one value that arrives
  // trimmed.
  const Case cases[] = {
      {"url as a number", R"({"convexUrl": 42, "clientId": "abc"})", fallback_url, "", "abc", ""},
      {"empty url and a secret", R"({"convexUrl": "", "executorSecret": "s3", "clientId": "abc"})", "", "s3", "abc",
       ""},
      {"url kept exactly", R"({"convexUrl": " http://127.0.0.1:3210 ", "clientId": "abc"})", " http://127.0.0.1:3210 ",
       "", "abc", ""},
      {"placeholder id after folding", R"({"clientId": "  Desktop "})", fallback_url, "", std::nullopt, ""},
      {"id with spaces is a real one", R"({"clientId": " real-id "})", fallback_url, "", " real-id ", ""},
      {"id not a string", R"({"clientId": 7})", fallback_url, "", std::nullopt, ""},
      {"device name trimmed", R"({"clientId": "abc", "deviceName": "  Work Laptop "})", fallback_url, "", "abc",
       "Work Laptop"},
      {"blank device name", R"({"clientId": "abc", "deviceName": " \t"})", fallback_url, "", "abc", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a home of its own, since a generated id is written back and would otherwise
    // be found by the next case.
    TempHome home;
    RecordingProgram p;
    home.write_config(c.config);
    Seen run = run_once(home, p.options());
    EXPECT_EQ(run.env["CONVEX_URL"], c.convex_url);
    EXPECT_EQ(run.env["EXECUTOR_SECRET"], c.secret);
    EXPECT_EQ(run.env["EXECUTOR_DEVICE_NAME"], c.device_name.empty() ? machine_name() : c.device_name);
    if (c.client_id) {
      EXPECT_EQ(run.env["EXECUTOR_CLIENT_ID"], *c.client_id);
      // The raw text is compared, not the parsed value, so even a rewrite that only changed the
      // layout would fail.
      EXPECT_EQ(home.read_config(), c.config) << "a real id leaves the file untouched";
    } else {
      EXPECT_EQ(run.env["EXECUTOR_CLIENT_ID"].rfind("desktop-", 0), 0u);
      EXPECT_EQ(config_of(home)["clientId"], run.env["EXECUTOR_CLIENT_ID"]);
    }
  }
}

TEST(ExecutorLaunch, ANewIdKeepsTheOtherKeysAndANamedDevice) {
  TempHome home;
  RecordingProgram p;
  // "unknown" is another placeholder id, so this start has to write the file. The spaces in the
  // device name are trimmed for the environment but must survive in the file.
  home.write_config(R"({"clientId": "unknown", "deviceName": " Studio ", "theme": {"b": 1, "a": 2}})");
  Seen run = run_once(home, p.options());
  EXPECT_EQ(run.env["EXECUTOR_DEVICE_NAME"], "Studio");
  std::string id = run.env["EXECUTOR_CLIENT_ID"];
  // The exact text pins the layout: two spaces of indent, no final newline, and sorted keys, so
  // theme comes back with a before b.
  EXPECT_EQ(home.read_config(),
            "{\n  \"clientId\": \"" + id +
                "\",\n  \"deviceName\": \" Studio \",\n  \"theme\": {\n    \"a\": 2,\n    \"b\": 1\n  }\n}");
}

TEST(ExecutorLaunch, AnUnparsableConfigIsKeptAsideAndTheIdStays) {
  TempHome home;
  RecordingProgram p;
  // This is valid JSON, but an array has no keys to read, so it is treated like a file that cannot
  // be parsed.
  home.write_config("[1, 2]");
  Seen first = run_once(home, p.options());
  EXPECT_EQ(first.env["CONVEX_URL"], default_convex_url());
  Seen second = run_once(home, p.options());
  EXPECT_EQ(second.env["EXECUTOR_CLIENT_ID"], first.env["EXECUTOR_CLIENT_ID"]);
  int kept = 0;
  for (const auto& e : fs::directory_iterator(home.druvo_dir())) {
    if (e.path().filename().string().rfind("config.json.corrupt-", 0) == 0) {
      ++kept;
      EXPECT_EQ(read_file(e.path()), "[1, 2]");
    }
  }
  // One copy after two starts means that the second start found a usable file and set nothing
  // aside.
  EXPECT_EQ(kept, 1);
}

TEST(ExecutorLaunch, FoldersOfTheStart) {
  TempHome home;
  RecordingProgram p;
  fs::create_directories(home.path() / "Documents");
  fs::create_directories(p.resources / "pw");
  // A log file that cannot be opened for appending discards that stream only.
  fs::create_directories(home.druvo_dir() / "executor.log");
  Seen run = run_once(home, p.options());
  EXPECT_EQ(run.cwd, (home.path() / "Documents").string());
  EXPECT_EQ(run.env["DRUVO_PLAYWRIGHT_DIR"], (p.resources / "pw").string());
  EXPECT_EQ(read_file(home.druvo_dir() / "executor.err"), "to-stderr\n");
}

TEST(ExecutorLaunch, NodeVersionFoldersJoinThePath) {
  TempHome home;
  RecordingProgram p;
  TempDir nvm;
  fs::create_directories(nvm.path() / "versions" / "node" / "v20.1.0" / "bin");
  write_file(nvm.path() / "versions" / "node" / "not-a-folder", "");
  druvo::testing::ScopedEnv nvm_dir("NVM_DIR", nvm.path().string());
  // The real system folders have to stay in PATH, because the recording script looks up env
  // through it.
  druvo::testing::ScopedEnv path_env("PATH", "/usr/bin::/bin:/usr/bin");
  Seen run = run_once(home, p.options());
  const std::string& path = run.env["PATH"];
  // The inherited entries come first and in their order, without the empty one: /usr/bin::/bin
  // turns into /usr/bin:/bin. An empty entry in PATH would mean the current folder.
  EXPECT_EQ(path.rfind("/usr/bin:/bin:", 0), 0u) << path;
  std::string node_bin = (nvm.path() / "versions/node/v20.1.0/bin").string();
  EXPECT_NE(path.find(node_bin), std::string::npos) << path;
  EXPECT_EQ(path.find("not-a-folder"), std::string::npos);
}

TEST(ExecutorLaunch, AMissingProgramGivesTheSystemsText) {
  TempHome home;
  TempDir dir;
  auto child = start_executor(LaunchOptions{dir.path() / "druvo-executor", dir.path()});
  ASSERT_FALSE(child.ok());
  // The failure reaches the caller as an error of the start itself, not as a child that exits at
  // once.
  EXPECT_EQ(child.error(), "No such file or directory");
  // The id was decided before the start, as for a start that works.
  EXPECT_TRUE(fs::exists(home.config_file()));
}

TEST(ExecutorLaunch, TheDefaultProgramLiesBesideOurOwn) {
  auto program = program_beside_executable();
  ASSERT_TRUE(program.ok()) << program.error();
  // canonical follows the /proc/self/exe link, so the expected folder is that of the running test
  // binary, whatever the working folder is.
  EXPECT_EQ(*program, fs::canonical("/proc/self/exe").parent_path() / "druvo-executor");
}

}  // namespace
}  // namespace druvo::executor
