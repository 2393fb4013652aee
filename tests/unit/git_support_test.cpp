/*
 * Checks the layer between libgit2 and the git commands: the names and texts made from its error
 * numbers, the error kind chosen from a return code, opening a repository at an exact folder, and
 * the callback that answers credential requests. The credential tests keep one state object across
 * several requests, as the callback's answer depends on what it has already offered.
 */
#include <gtest/gtest.h>

#include "commands/git/support.hpp"
#include "support/temp_home.hpp"

namespace druvo::git {
namespace {

TEST(GitErrorText, NamesOnlyTheListedClassesAndCodes) {
  EXPECT_EQ(error_class_name(4), "Reference");
  EXPECT_EQ(error_class_name(34), "Http");
  EXPECT_EQ(error_class_name(0), "");
  EXPECT_EQ(error_class_name(35), "");
  EXPECT_EQ(error_code_name(-9), "UnbornBranch");
  EXPECT_EQ(error_code_name(-36), "Owner");
  // Numbers without a listed name, zero and gaps between named codes included, give an empty
  // string and not a made-up name.
  for (int unnamed : {0, -1, -2, -23, -32, -38}) EXPECT_EQ(error_code_name(unnamed), "") << unnamed;
}

// The kind comes from the return code alone. Codes without a kind of their own, such as GIT_EUSER,
// fall to platform, like the general GIT_ERROR.
TEST(GitError, TheReturnCodeNamesTheKindOfFailure) {
  ensure_libgit2();
  const std::pair<int, ErrorCode> cases[] = {
      {GIT_ENOTFOUND, ErrorCode::not_found},   {GIT_EEXISTS, ErrorCode::argument},
      {GIT_EINVALIDSPEC, ErrorCode::argument}, {GIT_ELOCKED, ErrorCode::busy},
      {GIT_EAUTH, ErrorCode::refused},         {GIT_ENONFASTFORWARD, ErrorCode::refused},
      {GIT_EUNBORNBRANCH, ErrorCode::refused}, {GIT_ERROR, ErrorCode::platform},
      {GIT_EUSER, ErrorCode::platform},
  };
  for (const auto& [rc, code] : cases) {
    const Error e = error(rc);
    EXPECT_EQ(e.code, code) << rc;
    EXPECT_EQ(e.text, error_text(rc)) << rc;
  }
}

// The installed libgit2 words it "from"; its own wording is what the user sees.
TEST(OpenExact, RefusesAFolderThatIsNotARepositoryWithoutSearchingUp) {
  druvo::testing::TempDir dir;
  auto r = open_exact(dir.path().string());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "could not find repository from '" + dir.path().string() + "'; class=Repository (6); code=NotFound (-3)");
  EXPECT_EQ(r.code(), ErrorCode::not_found);
  // The explicit length 3 keeps the NUL inside the string; built from the literal alone it would
  // end after "a". Such a path is an argument error, not a missing repository.
  auto nul = open_exact(std::string("a\0b", 3));
  ASSERT_FALSE(nul.ok());
  EXPECT_EQ(nul.error(), kNulByteText);
  EXPECT_EQ(nul.code(), ErrorCode::argument);
}

}  // namespace
}  // namespace druvo::git

namespace druvo::git {
namespace {

// A plain copy of one callback answer, so that the tests can compare it after the libgit2 object
// has been freed.
struct CredentialAnswer {
  int rc;
  int type;  // 0 when no credential was given
  std::string user;
};

// Calls the callback as libgit2 would, with the state as its payload. raw starts as null, so a
// callback that gives no credential shows up as type 0 and an empty user.
CredentialAnswer ask(AgentCredentials& state, const char* user_from_url, unsigned int allowed) {
  git_credential* raw = nullptr;
  int rc = agent_credential_callback(&raw, "ssh://host/repo.git", user_from_url, allowed, &state);
  CredentialAnswer answer{rc, raw != nullptr ? static_cast<int>(raw->credtype) : 0,
                          raw != nullptr ? git_credential_get_username(raw) : ""};
  // The credential belongs to the caller. It is freed only after the user name has been copied
  // into the answer, since that name lives inside it.
  if (raw != nullptr) git_credential_free(raw);
  return answer;
}

TEST(AgentCredentials, OffersTheAgentOnceAndNothingForPasswords) {
  ensure_libgit2();
  AgentCredentials state;
  auto password = ask(state, nullptr, GIT_CREDENTIAL_USERPASS_PLAINTEXT);
  EXPECT_EQ(password.rc, GIT_PASSTHROUGH);
  EXPECT_EQ(password.type, 0);

  // An SSH address without a user makes libgit2 ask for a name first. Neither this nor the
  // password request before it may use up the single key offer tested next.
  auto name = ask(state, nullptr, GIT_CREDENTIAL_USERNAME);
  EXPECT_EQ(name.rc, 0);
  EXPECT_EQ(name.type, GIT_CREDENTIAL_USERNAME);
  EXPECT_EQ(name.user, "git");

  // Two kinds are allowed here, and the key is chosen over the password.
  auto key = ask(state, "alice", GIT_CREDENTIAL_SSH_KEY | GIT_CREDENTIAL_USERPASS_PLAINTEXT);
  EXPECT_EQ(key.rc, 0);
  EXPECT_EQ(key.type, GIT_CREDENTIAL_SSH_KEY);
  EXPECT_EQ(key.user, "alice");

  // The server refused the key and asks again: give up.
  auto again = ask(state, "alice", GIT_CREDENTIAL_SSH_KEY);
  EXPECT_EQ(again.rc, GIT_PASSTHROUGH);
  EXPECT_EQ(again.type, 0);

  // A new state is needed, as the first one has spent its offer. An empty user in the address
  // counts as none and becomes "git".
  AgentCredentials fresh;
  EXPECT_EQ(ask(fresh, "", GIT_CREDENTIAL_SSH_KEY).user, "git");
}

}  // namespace
}  // namespace druvo::git
