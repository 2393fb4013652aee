/*
 * Pins down the command table and the way calls are routed through it. The table tests compare
 * every entry with two lists kept here, and the lookup tests show that a name matches only byte
 * for byte. A table of JSON payloads then fixes the exact rejection texts of argument decoding.
 * The remaining tests go through a dispatcher or straight to a command: a call is looked up, its
 * arguments are decoded, its body runs and one result comes back through the callback, before the
 * call returns for synchronous commands and after it for tasks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <future>
#include <set>

#include "app_state.hpp"
#include "dispatch/dispatcher.hpp"
#include "support/temp_home.hpp"

namespace druvo {
namespace {

// Compared with the table as a set, so the order here is free, but a command added to or dropped
// from the table must be changed here too. The lookup tests also walk this list, so a new name
// gets its exact and near-miss checks without further work.
const std::vector<std::string> kCommandNames = {"executor_ensure",
                                                "config_get",
                                                "config_set",
                                                "get_device_identity",
                                                "git_status",
                                                "git_clone",
                                                "git_create_branch",
                                                "git_checkout",
                                                "git_pull",
                                                "git_push",
                                                "git_scan_repos",
                                                "find_local_repo",
                                                "git_detect_tools",
                                                "read_obsidian_vault",
                                                "preview_open",
                                                "open_folder_dialog",
                                                "cli_detect",
                                                "cli_install",
                                                "cli_login",
                                                "start_agent",
                                                "stop_agent",
                                                "list_running_agents",
                                                "stop_convex",
                                                "convex_status",
                                                "superagent_status",
                                                "superagent_install",
                                                "superagent_uninstall",
                                                "superagent_reset",
                                                "superagent_exec",
                                                "superagent_storage_info",
                                                "skyvern_status",
                                                "skyvern_start",
                                                "skyvern_stop",
                                                "skyvern_install",
                                                "skyvern_uninstall",
                                                "skyvern_install_docker"};

// The commands whose table entry must say Sync; a name absent here must have another mode. Moving
// a command between the two ways of running therefore means editing this set as well.
const std::set<std::string> kSynchronous = {"executor_ensure", "config_get", "config_set", "get_device_identity",
                                            "cli_detect"};

// Checks the table in both directions: the loop rejects repeats and wrong modes, and the set
// comparison after it finds names that are missing or unexpected.
TEST(CommandTable, HoldsEveryCommandOnceWithItsWayOfRunning) {
  std::set<std::string> names;
  for (const auto& spec : command_table()) {
    // insert() reports false in its second member when the name is already in the set, which is
    // how a repeated entry shows up. The final set comparison alone could not see it, because a
    // set drops repeats.
    EXPECT_TRUE(names.insert(std::string(spec.name)).second) << "twice: " << spec.name;
    // Comparing two booleans checks both mistakes at once: a listed command that is not Sync, and
    // a Sync command that is not listed.
    EXPECT_EQ(spec.mode == RunMode::Sync, kSynchronous.count(std::string(spec.name)) == 1) << spec.name;
    // What an event loop must not wait for is marked in the table itself.
    EXPECT_EQ(spec.may_block, spec.name == "executor_ensure" || spec.name == "cli_detect") << spec.name;
  }
  EXPECT_EQ(names, std::set<std::string>(kCommandNames.begin(), kCommandNames.end()));
  // The loop above proves only that these two are not Sync. Here they are held to the Blocking
  // mode in particular, which is distinct from the other non-synchronous ways of running.
  for (const char* blocking : {"git_scan_repos", "find_local_repo"}) {
    ASSERT_NE(find_command(blocking), nullptr);
    EXPECT_EQ(find_command(blocking)->mode, RunMode::Blocking);
  }
}

// Each known name must be found and must return its own entry, while small changes to it must find
// nothing. Checking spec->name as well catches a lookup that lands on a neighbouring entry.
TEST(FindCommand, TakesEveryNameExactlyAndNoNearMiss) {
  for (const auto& name : kCommandNames) {
    const CommandSpec* spec = find_command(name);
    ASSERT_NE(spec, nullptr) << name;
    EXPECT_EQ(spec->name, name);

    std::string upper = name;
    // The lambda takes an unsigned char because std::toupper is undefined for negative values
    // other than EOF, which a plain char may hold.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    std::string first_upper = name;
    first_upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(first_upper[0])));
    // For git_push the misses are GIT_PUSH, Git_push, a space after or before it, git_pushx, a
    // trailing newline and git_pusX. The last keeps the length and changes only the final byte, so
    // a lookup that goes by length or prefix would be caught.
    for (const std::string& miss :
         {upper, first_upper, name + " ", " " + name, name + "x", name + "\n", name.substr(0, name.size() - 1) + "X"}) {
      EXPECT_EQ(find_command(miss), nullptr) << "[" << miss << "]";
    }
  }
  // These misses do not derive from one command: the empty name, plausible but absent commands, a
  // bare prefix, and superagent_storage_infos, which is one byte longer than a real name.
  for (const std::string& miss :
       {std::string(), std::string("git_stash_and_pull"), std::string("git_accept_theirs"), std::string(21, 'a'),
        std::string("plugin:app|version"), std::string("git"), std::string("superagent_storage_infos")}) {
    EXPECT_EQ(find_command(miss), nullptr) << "[" << miss << "]";
  }
}

// Keeps the 21-byte string of the previous test a miss by length alone. If a command of that
// length is added, this test fails and the two need another look together.
TEST(FindCommand, NoCommandNameHas21Bytes) {
  for (const auto& spec : command_table()) EXPECT_NE(spec.name.size(), 21u) << spec.name;
}

// One row of the decoding table. The pointers refer to string literals, so rows can be copied
// freely without owning anything.
struct DecodeCase {
  const char* command;
  const char* payload;  // JSON
  const char* error;    // expected rejection, or nullptr for success
};

// Carries only the parameter. Its instantiated tests run under the prefix Table/DecodeArgs, so
// they stay apart from the plain DecodeArgs tests further down.
class DecodeArgs : public ::testing::TestWithParam<DecodeCase> {};

// Looks up the real command so that the argument list under test is the one in the table, then
// decodes the row's payload against it without running the command body.
TEST_P(DecodeArgs, AnswersTheReadersText) {
  const DecodeCase& c = GetParam();
  const CommandSpec* spec = find_command(c.command);
  ASSERT_NE(spec, nullptr);
  // The false marks the payload as JSON; true would mean that the call carried raw bytes, which is
  // covered by its own test below.
  auto r = decode_args(spec->name, spec->args, Payload{Json::parse(c.payload), false});
  if (c.error == nullptr) {
    EXPECT_TRUE(r.ok()) << r.error();
  } else {
    // A fatal check, since error() and code() only make sense on a failed result.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), c.error);
    EXPECT_EQ(r.code(), ErrorCode::argument);
  }
}

// The rows separate cases that are easily merged. An absent value for config_set is refused while
// an explicit null is accepted, yet null is refused where a string is needed. In git_clone both
// arguments are wrong and only url, the first, is reported. For maxRepos, 4294967295 is the
// largest u32 and passes, 4294967296 is refused as a value, and 1.0 is refused as a type although
// it is whole. Unknown keys are ignored, both at the top level and inside opts.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeArgs,
    ::testing::Values(
        DecodeCase{"executor_ensure", "{}", nullptr}, DecodeCase{"executor_ensure", R"({"force":null})", nullptr},
        DecodeCase{
            "executor_ensure", R"({"force":"yes"})",
            "invalid args `force` for command `executor_ensure`: invalid type: string \"yes\", expected a boolean"},
        DecodeCase{"config_set", R"({"key":"a"})",
                   "invalid args `value` for command `config_set`: command config_set missing required key value"},
        DecodeCase{"config_set", R"({"key":"a","value":null})", nullptr},
        DecodeCase{"config_get", R"({"key":42})",
                   "invalid args `key` for command `config_get`: invalid type: integer `42`, expected a string"},
        DecodeCase{"config_get", R"({"key":null})",
                   "invalid args `key` for command `config_get`: invalid type: null, expected a string"},
        DecodeCase{"config_get", R"({"key":{"a":1}})",
                   "invalid args `key` for command `config_get`: invalid type: map, expected a string"},
        DecodeCase{"config_get", R"({"key":[1]})",
                   "invalid args `key` for command `config_get`: invalid type: sequence, expected a string"},
        DecodeCase{
            "config_get", R"({"key":-2.5})",
            "invalid args `key` for command `config_get`: invalid type: floating point `-2.5`, expected a string"},
        DecodeCase{"config_get", R"({"key":"say \"hi\"\n"})", nullptr},
        DecodeCase{"config_get", R"({"key":false})",
                   "invalid args `key` for command `config_get`: invalid type: boolean `false`, expected a string"},
        DecodeCase{"get_device_identity", R"({"junk":1,"more":[2]})", nullptr},
        DecodeCase{"git_clone", R"({"path":"p"})",
                   "invalid args `url` for command `git_clone`: command git_clone missing required key url"},
        DecodeCase{"git_clone", R"({"url":true,"path":5})",
                   "invalid args `url` for command `git_clone`: invalid type: boolean `true`, expected a string"},
        DecodeCase{"git_clone", R"({"url":"u","path":"p","branch":null})", nullptr},
        DecodeCase{"git_scan_repos", R"({"extraRoots":null,"maxRepos":null})", nullptr},
        DecodeCase{"git_scan_repos", R"({"maxRepos":-1})",
                   "invalid args `maxRepos` for command `git_scan_repos`: invalid value: integer `-1`, expected u32"},
        DecodeCase{
            "git_scan_repos", R"({"maxRepos":4294967296})",
            "invalid args `maxRepos` for command `git_scan_repos`: invalid value: integer `4294967296`, expected u32"},
        DecodeCase{"git_scan_repos", R"({"maxRepos":4294967295})", nullptr},
        DecodeCase{
            "git_scan_repos", R"({"maxRepos":1.0})",
            "invalid args `maxRepos` for command `git_scan_repos`: invalid type: floating point `1.0`, expected u32"},
        DecodeCase{
            "git_scan_repos", R"({"extraRoots":"~"})",
            "invalid args `extraRoots` for command `git_scan_repos`: invalid type: string \"~\", expected a sequence"},
        DecodeCase{
            "git_scan_repos", R"({"extraRoots":["a",1]})",
            "invalid args `extraRoots` for command `git_scan_repos`: invalid type: integer `1`, expected a string"},
        DecodeCase{
            "superagent_exec", R"({"opts":{}})",
            "invalid args `args` for command `superagent_exec`: command superagent_exec missing required key args"},
        DecodeCase{"superagent_exec", R"({"args":["sessions","list"],"opts":{"unknown":1}})", nullptr},
        DecodeCase{"superagent_exec", R"({"args":[],"opts":{"timeout_ms":-5}})",
                   "invalid args `opts` for command `superagent_exec`: invalid value: integer `-5`, expected u64"},
        DecodeCase{
            "superagent_exec", R"({"args":[],"opts":{"timeout_ms":1.5}})",
            "invalid args `opts` for command `superagent_exec`: invalid type: floating point `1.5`, expected u64"},
        DecodeCase{"superagent_exec", R"({"args":[],"opts":{"env_overrides":null}})",
                   "invalid args `opts` for command `superagent_exec`: invalid type: null, expected a map"},
        DecodeCase{"superagent_exec", R"({"args":[],"opts":{"env_overrides":{"A":1}}})",
                   "invalid args `opts` for command `superagent_exec`: invalid type: integer `1`, expected a string"},
        DecodeCase{
            "superagent_exec", R"({"args":[],"opts":"x"})",
            "invalid args `opts` for command `superagent_exec`: invalid type: string \"x\", expected struct ExecOpts"}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) {
      // GoogleTest needs unique names made of letters, digits and underscores. Several rows share
      // a command, so the row index is added: the first row becomes executor_ensure_0 and the
      // sixth config_get_5.
      return std::string(info.param.command) + "_" + std::to_string(info.index);
    });

// Numbers built from C++ signed integers are stored as signed, while parsed non-negative ones may
// be held as unsigned. The decoder has to judge the value, not the storage: 0 and 4294967295 pass,
// -3 and 4294967296 do not.
TEST(DecodeArgs, SignedIntegersBuiltInCodeCountByTheirValue) {
  const CommandSpec* spec = find_command("git_scan_repos");
  EXPECT_TRUE(decode_args(spec->name, spec->args, Payload{Json{{"maxRepos", 0}}, false}).ok());
  EXPECT_TRUE(decode_args(spec->name, spec->args, Payload{Json{{"maxRepos", std::int64_t{4294967295}}}, false}).ok());
  auto negative = decode_args(spec->name, spec->args, Payload{Json{{"maxRepos", -3}}, false});
  ASSERT_FALSE(negative.ok());
  EXPECT_EQ(negative.error(),
            "invalid args `maxRepos` for command `git_scan_repos`: invalid value: integer `-3`, expected u32");
  auto large = decode_args(spec->name, spec->args, Payload{Json{{"maxRepos", std::int64_t{4294967296}}}, false});
  EXPECT_FALSE(large.ok());
}

// The object is empty, yet the error speaks of a bytes payload and not of a missing key, so the
// bytes flag has to be considered before the key is reported as absent.
TEST(DecodeArgs, BytesPayloadIsRefusedForTheFirstKey) {
  const CommandSpec* spec = find_command("config_get");
  auto r = decode_args(spec->name, spec->args, Payload{Json::object(), true});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "invalid args `key` for command `config_get`: command config_get expected a value for key key but the IPC "
            "call used a bytes payload");
  // A command without arguments reads nothing from the payload.
  const CommandSpec* none = find_command("get_device_identity");
  EXPECT_TRUE(decode_args(none->name, none->args, Payload{Json::object(), true}).ok());
}

// GoogleTest builds a new fixture for each test, so no state carries over. Members are constructed
// in the order written and destroyed in reverse: the home exists before the state, and the
// dispatcher, built from state and runtime, comes last and goes first.
class DispatcherTest : public ::testing::Test {
 protected:
  testing::TempHome home;
  AppState state;
  TaskRuntime runtime{2, 2};
  Dispatcher dispatcher{state, runtime};
};

// Shows the two entry points side by side. invoke_handler returns false for an unknown name and
// leaves the callback uncalled, so the caller may still handle it; dispatch turns the same case
// into a not_found answer that quotes the name unchanged, including case and trailing space.
TEST_F(DispatcherTest, UnknownNamesAreNotTakenAndNamedAsSent) {
  for (const char* name : {"Config_get", "config_get ", "git_stash_and_pull", "nope"}) {
    std::optional<CommandResult> answer;
    Invocation inv{name, {}, [&](CommandResult r) { answer = std::move(r); }};
    EXPECT_FALSE(dispatcher.invoke_handler(inv));
    EXPECT_FALSE(answer.has_value());
    dispatcher.dispatch(Invocation{name, {}, [&](CommandResult r) { answer = std::move(r); }});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->error(), std::string("Command ") + name + " not found");
    EXPECT_EQ(answer->code(), ErrorCode::not_found);
  }
}

// The answer is read right after the call with no waiting, which is valid only because config_get
// runs synchronously. The key was never set, and that gives a successful null, not an error.
TEST_F(DispatcherTest, SynchronousCommandsAnswerBeforeReturning) {
  std::optional<CommandResult> answer;
  Invocation inv{"config_get", Payload{Json{{"key", "k"}}, false}, [&](CommandResult r) { answer = std::move(r); }};
  ASSERT_TRUE(dispatcher.invoke_handler(inv));
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->ok());
  EXPECT_TRUE(answer->value().is_null());
}

// Even an argument error, which could be known at once, must arrive through the task. A caller can
// then rely on the callback not running inside invoke_handler for such commands.
TEST_F(DispatcherTest, TasksAnswerAfterReturningEvenWithBadArguments) {
  std::promise<void> returned;
  // A shared future can be copied into the callback; a plain std::future is move-only and would
  // make the lambda impossible to copy.
  std::shared_future<void> returned_f = returned.get_future().share();
  std::promise<std::pair<bool, CommandResult>> answered;
  auto answered_f = answered.get_future();
  Invocation inv{"git_status", Payload{Json{{"path", 7}}, false}, [&, returned_f](CommandResult r) {
                   // If the callback ran inside invoke_handler, the promise could not be fulfilled
                   // yet. The time limit turns that into a false result after two seconds instead
                   // of a deadlock.
                   bool after = returned_f.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
                   answered.set_value({after, std::move(r)});
                 }};
  ASSERT_TRUE(dispatcher.invoke_handler(inv));
  // Has to come before the get() below; otherwise the callback would wait out its limit and the
  // test would fail for the wrong reason.
  returned.set_value();
  auto [after_return, result] = answered_f.get();
  EXPECT_TRUE(after_return);
  EXPECT_EQ(result.error(),
            "invalid args `path` for command `git_status`: invalid type: integer `7`, expected a string");
}

// Calls run_command directly with a made-up entry. It borrows a real name but lists no arguments,
// so the empty payload decodes and the body is reached. The exception must not escape: its what()
// text becomes the error, with code platform, not argument.
TEST(RunCommand, AnExceptionInABodyBecomesItsErrorText) {
  CommandSpec throwing{
      .name = "config_get", .mode = RunMode::Sync, .handler = [](const CommandArgs&, AppState&) -> CommandResult {
        throw std::runtime_error("disk on fire");
      }};
  AppState state;
  auto r = run_command(throwing, Payload{}, state);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "disk on fire");
  EXPECT_EQ(r.code(), ErrorCode::platform);
}

}  // namespace
}  // namespace druvo
