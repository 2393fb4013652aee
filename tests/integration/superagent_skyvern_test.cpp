// Duvoviride and Skyvern: status records over fake home folders, the
// container state through a fake docker, and the fixed refusals.
#include <gtest/gtest.h>

#include "support/timing.hpp"

#include "app_state.hpp"
#include "commands/agents/skyvern.hpp"
#include "commands/agents/superagent.hpp"
#include "dispatch/dispatcher.hpp"
#include "support/fake_tools.hpp"

namespace druvo::commands {
namespace {
using namespace std::chrono_literals;
using druvo::testing::FakeBin;
using druvo::testing::ScopedEnv;
using druvo::testing::TempHome;
using druvo::testing::write_file;
namespace fs = std::filesystem;

// Runs a command by name through the dispatcher. The state is new for every call, so what carries
// over between calls is on disk or in the environment. The name must be registered, since the
// lookup result is dereferenced directly.
CommandResult invoke(const char* name, Json args = Json::object()) {
  AppState state;
  Payload p;
  p.value = std::move(args);
  return run_command(*find_command(name), p, state);
}

std::string answer(const CommandResult& r) { return r.ok() ? r->dump() : "error: " + r.error(); }

// Walks one home folder through successive states, so the order of the steps matters: the program
// and version file written early are still there when the markers are tested.
TEST(SuperagentStatus, FollowsTheProgramAndTheMarkers) {
  TempHome home;
  const fs::path root = home.path() / ".druvo-superagent";
  const std::string root_text = root.string(), bin_text = (root / "bin/hermes").string();
  auto status = [&] { return answer(invoke("superagent_status")); };
  // The expected record, with its keys in the order the command writes them, because the dumped
  // texts are compared. install_path is filled even when nothing is installed.
  auto record = [&](bool installed, Json version, Json binary, bool incomplete) {
    Json j = Json::object();
    j["installed"] = installed;
    j["version"] = version;
    j["install_path"] = root_text;
    j["binary_path"] = binary;
    j["supported_os"] = false;
    j["install_incomplete"] = incomplete;
    return j.dump();
  };

  EXPECT_EQ(status(), record(false, nullptr, nullptr, false));
  druvo::testing::write_script(root / "bin/hermes", "exit 0");
  EXPECT_EQ(status(), record(true, nullptr, bin_text, false));
  // Other keys are skipped, the first upstream_tag wins over the later 3.0.0, and the blanks and
  // CR around 2.1.0 are trimmed.
  write_file(root / ".installed-version", "channel=stable\nupstream_tag=  2.1.0 \r\nupstream_tag=3.0.0\n");
  EXPECT_EQ(status(), record(true, "2.1.0", bin_text, false));
  // The byte 0xFF cannot occur in UTF-8, so no version is reported, yet the program still counts
  // as installed.
  write_file(root / ".installed-version", "upstream_tag=\xFF\n");
  EXPECT_EQ(status(), record(true, nullptr, bin_text, false));

  // The marker outweighs the program: bin/hermes is still there, but installed is false and
  // binary_path is null.
  write_file(root / ".install-incomplete", "");
  EXPECT_EQ(status(), record(false, nullptr, nullptr, true));
  fs::remove(root / ".install-incomplete");
  // The second marker lives in .druvo, outside the install folder, and an empty file is enough for
  // the same effect.
  fs::create_directories(home.path() / ".druvo");
  write_file(home.path() / ".druvo/superagent-install-in-progress", "");
  EXPECT_EQ(status(), record(false, nullptr, nullptr, true));
  fs::remove(root / "bin/hermes");
  EXPECT_EQ(status(), record(false, nullptr, nullptr, true));
}

TEST(SuperagentStatus, WithoutAHomeFolderLooksUnderTmp) {
  // No usable HOME and no password-database entry can be forced here, so
  // the fallback is checked where it is decided.
  EXPECT_EQ(superagent::status_record("/tmp")["install_path"], "/tmp/.druvo-superagent");
}

TEST(RefusingCommands, AnswerTheirFixedTexts) {
  // Arguments are decoded before the refusal: a timeout_ms of -5 or 1.5 and a null env_overrides
  // give a decoding error, while a null opts or an unknown key inside it passes and reaches the
  // fixed text. A missing args is an error as well.
  struct Case {
    const char* command;
    Json args;
    const char* text;
  } cases[] = {
      {"superagent_install", {}, "Duvoviride install is not supported on Windows yet"},
      {"superagent_uninstall", {}, "Duvoviride uninstall is not supported on Windows yet"},
      {"superagent_reset", {}, "Duvoviride reset is not supported on Windows yet."},
      {"superagent_storage_info", {}, "Duvoviride storage info is not supported on Windows yet"},
      // Parsed from text, as the pages' calls arrive.
      {"superagent_exec", Json::parse(R"({"args": ["--version"], "opts": {"timeout_ms": 10000, "env_overrides": {}}})"),
       "Duvoviride is not supported on Windows yet"},
      {"superagent_exec", Json::parse(R"({"args": ["x"], "opts": {"timeout_ms": -5}})"),
       "invalid args `opts` for command `superagent_exec`: invalid value: integer `-5`, expected u64"},
      {"superagent_exec", {{"args", {"sessions", "list"}}}, "Duvoviride is not supported on Windows yet"},
      {"superagent_exec", {{"args", {"x"}}, {"opts", nullptr}}, "Duvoviride is not supported on Windows yet"},
      {"superagent_exec", {{"args", {"x"}}, {"opts", {{"extra", 1}}}}, "Duvoviride is not supported on Windows yet"},
      {"superagent_exec",
       {{"args", {"x"}}, {"opts", {{"timeout_ms", 1.5}}}},
       "invalid args `opts` for command `superagent_exec`: invalid type: floating point `1.5`, expected u64"},
      {"superagent_exec",
       {{"args", {"x"}}, {"opts", {{"env_overrides", nullptr}}}},
       "invalid args `opts` for command `superagent_exec`: invalid type: null, expected a map"},
      {"superagent_exec",
       {},
       "invalid args `args` for command `superagent_exec`: command superagent_exec missing required key args"},
      {"skyvern_start", {}, "Skyvern start is not supported on Windows yet."},
      {"skyvern_stop", {}, "Skyvern stop is not supported on Windows yet."},
      {"skyvern_install", {}, "Skyvern install is not supported on Windows yet (Docker Desktop required)."},
      {"skyvern_uninstall", {}, "Skyvern uninstall is not supported on Windows yet."},
      {"skyvern_install_docker", {}, "Auto-installing Docker is not supported on Windows yet."},
  };
  for (const auto& c : cases) {
    // An entry written as {} holds a null Json; the command gets an empty object instead.
    Json args = c.args.is_null() ? Json::object() : c.args;
    EXPECT_EQ(answer(invoke(c.command, args)), std::string("error: ") + c.text) << c.command << " " << args.dump();
  }
}

// A fake docker whose answers are set per case: `docker info` exits with
// `info_rc` (or hangs), `docker ps …` prints `ps_out` and exits with `ps_rc`.
struct FakeDocker {
  FakeBin bin;
  fs::path docker;
  // Writes the script and records its path, so it has to run before probe_for copies that path.
  // ps_out becomes a printf format inside single quotes: a doubled backslash in C++ reaches the
  // script as an escape for printf, and the text must hold no quote or percent sign. Any other
  // subcommand exits with 64.
  void set(const std::string& info, const std::string& ps_out, int ps_rc) {
    docker = bin.add("docker", "case \"$1\" in\n info) " + info + ";;\n ps) printf '" + ps_out + "'; exit " +
                                   std::to_string(ps_rc) + ";;\nesac\nexit 64");
  }
};

// The fake's folder comes first on the search path, ahead of the system folders. The limit of one
// second keeps the case that hangs short.
skyvern::StatusProbe probe_for(const FakeDocker& d, const fs::path& settings) {
  skyvern::StatusProbe p;
  p.search_path = d.bin.dir() + ":/usr/bin:/bin";
  p.docker = d.docker.string();
  p.settings_file = settings;
  p.limit = 1000ms;
  return p;
}

TEST(SkyvernStatus, DockerAndContainerStateThroughAFakeDocker) {
  // The later case without a docker still searches /usr/bin and /bin, where a real one would be
  // found.
  for (const char* real : {"/usr/bin/docker", "/bin/docker"}) {
    if (fs::exists(real)) GTEST_SKIP() << real << " would answer in place of the fake";
  }
  druvo::testing::TempDir settings_dir;
  fs::path settings = settings_dir.path() / "skyvern.env";
  // 08000 must come out as port 8000, so the value cannot simply be pasted into the endpoint. The
  // key shows up in the record as has_api_key alone.
  write_file(settings, "SKYVERN_PORT=08000\nSKYVERN_API_KEY=secret\n");
  // In the last three rows ps would print running, yet no container is reported: the output of a
  // failing query is ignored, and a daemon that is down or hangs leaves the container fields
  // false. The capital R and the CR in the first row check that neither keeps the state from being
  // recognised.
  struct Case {
    const char* what;
    std::string info;
    std::string ps_out;
    int ps_rc;
    bool available, running, exists, container_running;
  } cases[] = {
      {"running container", "exit 0", "Running\\r\\n", 0, true, true, true, true},
      {"exited container", "exit 0", "exited\\n", 0, true, true, true, false},
      {"no container", "exit 0", "", 0, true, true, false, false},
      {"query fails", "exit 0", "running\\n", 1, true, true, false, false},
      {"daemon down", "exit 1", "running\\n", 0, true, false, false, false},
      {"daemon hangs", "exec /bin/sleep 30", "running\\n", 0, true, false, false, false},
  };
  for (const auto& c : cases) {
    FakeDocker d;
    d.set(c.info, c.ps_out, c.ps_rc);
    auto t0 = std::chrono::steady_clock::now();
    Json r = skyvern::status_record(probe_for(d, settings));
    DRUVO_EXPECT_WITHIN(std::chrono::steady_clock::now() - t0, 3s) << c.what;
    Json expected = Json::object();
    expected["docker_available"] = c.available;
    expected["docker_running"] = c.running;
    expected["container_exists"] = c.exists;
    expected["container_running"] = c.container_running;
    expected["endpoint"] = "http://localhost:8000";
    expected["has_api_key"] = true;
    expected["supported_os"] = false;
    EXPECT_EQ(r.dump(), expected.dump()) << c.what;
  }

  // No docker on the search path: nothing more is asked of Docker.
  FakeDocker none;
  // The script exists and p.docker will still name it, but its folder is left off the search path,
  // and that is what makes docker_available false.
  none.set("exit 0", "running", 0);
  auto p = probe_for(none, settings_dir.path() / "missing.env");
  p.search_path = settings_dir.path().string() + ":/usr/bin:/bin";
  Json r = skyvern::status_record(p);
  EXPECT_EQ(r["docker_available"], false);
  EXPECT_EQ(r["container_exists"], false);
  EXPECT_TRUE(r["endpoint"].is_null());
  EXPECT_EQ(r["has_api_key"], false);

  // No sh at all: every Docker field false, the settings file read all the same.
  p = probe_for(none, settings);
  // The probe was rebuilt with the fake back on its search path, so the missing shell is what
  // turns docker_available false.
  p.shell = "/nonexistent/sh";
  r = skyvern::status_record(p);
  EXPECT_EQ(r["docker_available"], false);
  EXPECT_EQ(r["docker_running"], false);
  EXPECT_EQ(r["endpoint"], "http://localhost:8000");
}

TEST(SkyvernStatus, TheCommandReadsTheHomeSettingsAndDruvoDockerBin) {
  TempHome home;
  FakeBin bin;
  fs::create_directories(home.path() / ".druvo-skyvern");
  write_file(home.path() / ".druvo-skyvern/skyvern.env", "SKYVERN_PORT=8123\n");
  {
    ScopedEnv docker("DRUVO_DOCKER_BIN", (bin.path() / "my-docker").string());
    ScopedEnv path("PATH", "/x/bin");
    auto p = skyvern::default_probe(home.path());
    EXPECT_EQ(p.docker, (bin.path() / "my-docker").string());  // used as it is, existing or not
    EXPECT_EQ(p.search_path, skyvern::docker_search_path(home.path().string(), std::string("/x/bin")));
    EXPECT_EQ(p.settings_file, home.path() / ".druvo-skyvern/skyvern.env");
  }
  {
    ScopedEnv docker("DRUVO_DOCKER_BIN", "");  // empty counts as unset
    EXPECT_NE(skyvern::default_probe(home.path()).docker, "");
  }
  // Both overrides are out of scope here, so the Docker fields depend on the machine; the checks
  // cover the keys, their order, and two values that do not come from Docker.
  auto r = invoke("skyvern_status");
  ASSERT_TRUE(r.ok()) << r.error();
  std::vector<std::string> keys;
  for (auto& [k, v] : r->items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"docker_available", "docker_running", "container_exists",
                                            "container_running", "endpoint", "has_api_key", "supported_os"}));
  EXPECT_EQ((*r)["endpoint"], "http://localhost:8123");
  EXPECT_EQ((*r)["supported_os"], false);
}

}  // namespace
}  // namespace druvo::commands
