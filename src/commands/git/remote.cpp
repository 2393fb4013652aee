// Commands that exchange commits with a remote: clone, the fast-forward
// pull from origin, and push. libgit2 picks the transport from the URL;
// pull and push sign in with the SSH agent's keys.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "commands/git/content_filters.hpp"
#include "commands/git/handlers.hpp"
#include "commands/git/support.hpp"

namespace druvo::commands {
namespace {

namespace fs = std::filesystem;

// The answer of git_pull when both sides have commits the other lacks; it never starts a merge
// itself.
inline constexpr const char* kMergeRequiredText = "Merge required - please resolve conflicts manually";

// What FETCH_HEAD records for the branch to merge.
struct FetchedBranch {
  std::string wanted;  // refs/heads/<B>
  bool found = false;
  std::string remote_url;
  git_oid oid{};
};

// Called by git_pull's walk over FETCH_HEAD, once for each recorded line. The first line marked
// for merging whose name equals wanted is kept, and found makes later lines pass unread. It
// returns 0 in each case, since another value would end the walk and come back to git_pull as an
// error.
int pick_fetched_branch(const char* ref_name, const char* remote_url, const git_oid* oid, unsigned int is_merge,
                        void* payload) {
  auto* fetched = static_cast<FetchedBranch*>(payload);
  if (fetched->found || is_merge == 0 || ref_name == nullptr || fetched->wanted != ref_name) return 0;
  fetched->found = true;
  fetched->remote_url = remote_url != nullptr ? remote_url : "";
  // The id is lent only for the duration of the call, so its bytes are copied.
  git_oid_cpy(&fetched->oid, oid);
  return 0;
}

// Credentials plus the references the remote refused after receiving them.
struct PushSession : git::AgentCredentials {
  std::vector<std::string> refusals;
};

// Runs for each reference the remote reports on; a null status means it was accepted. A refusal is
// stored as the reference name, a colon and the remote's reason, and git_push turns the list into
// its error.
int record_push_status(const char* refname, const char* status, void* payload) {
  if (status != nullptr) {
    // Both push callbacks share one payload, stored as a pointer to the AgentCredentials base. The
    // void pointer must be cast back to that same type first and only then down to PushSession.
    auto* session = static_cast<PushSession*>(static_cast<git::AgentCredentials*>(payload));
    session->refusals.push_back(std::string(refname != nullptr ? refname : "") + ": " + status);
  }
  return 0;
}

Json pull_result(bool updated) {
  Json out = Json::object();
  out["updated"] = updated;
  out["newCommits"] = updated ? 1 : 0;
  return out;
}

// Moves branch `branch` (HEAD's branch) forward to `target`. The working
// folder and the index go first, with a safe checkout against the current
// HEAD: a local change the new tree would overwrite stops the pull before
// anything is written or the branch moves.
CommandResult fast_forward(git_repository* repo, const std::string& branch, const git_oid& target) {
  const std::string full = "refs/heads/" + branch;
  git_reference* raw_ref = nullptr;
  // The branch is looked up before the checkout, so a missing one fails with no file touched.
  int rc = git_reference_lookup(&raw_ref, repo, full.c_str());
  git::Reference ref(raw_ref);
  if (rc != 0) return git::error(rc);

  git_object* raw_commit = nullptr;
  rc = git_object_lookup(&raw_commit, repo, &target, GIT_OBJECT_COMMIT);
  git::Object commit(raw_commit);
  if (rc != 0) return git::error(rc);
  git_checkout_options checkout = GIT_CHECKOUT_OPTIONS_INIT;
  checkout.checkout_strategy = GIT_CHECKOUT_SAFE;
  rc = git_checkout_tree(repo, commit.get(), &checkout);
  if (rc != 0) return git::error(rc);

  git_reference* raw_moved = nullptr;
  // Writes the new id only if the branch still holds the one read at the lookup above; if another
  // process moved it meanwhile, the call fails. The text becomes the reflog message.
  rc = git_reference_set_target(&raw_moved, ref.get(), &target, "fast-forward pull");
  git::Reference moved(raw_moved);
  if (rc != 0) return git::error(rc);
  rc = git_repository_set_head(repo, full.c_str());
  if (rc != 0) return git::error(rc);
  return pull_result(true);
}

// The checkout of a new clone: HEAD's tree with the safe strategy, as
// libgit2's clone does it.
int check_out_head(git_repository* repo) {
  git_object* raw_tree = nullptr;
  // Peels HEAD down to its tree, the form checkout_may_filter walks. An unborn HEAD would fail
  // here, so git_clone tests for that first.
  int rc = git_revparse_single(&raw_tree, repo, "HEAD^{tree}");
  git::Object tree(raw_tree);
  if (rc != 0) return rc;
  git_checkout_options checkout = GIT_CHECKOUT_OPTIONS_INIT;
  checkout.checkout_strategy = GIT_CHECKOUT_SAFE;
  // Filters go off only when checkout_may_filter finds no reason for them. This must run after the
  // clone has written its config, as the repository's own settings count too.
  checkout.disable_filters = git::checkout_may_filter(repo, reinterpret_cast<const git_tree*>(tree.get())) ? 0 : 1;
  return git_checkout_head(repo, &checkout);
}

// With keep_folder the entries go one by one and the folder itself stays; otherwise the folder
// goes with them. Failed removals are not reported, so the caller's answer remains the checkout
// error.
void remove_clone(const std::string& path, bool keep_folder) {
  std::error_code ec;
  if (!keep_folder) {
    fs::remove_all(path, ec);
    return;
  }
  for (const auto& entry : fs::directory_iterator(path, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace

CommandResult git_clone(const CommandArgs& args, AppState&) {
  const std::string& url = args.text("url");
  const std::string& path = args.text("path");
  auto branch = args.opt_text("branch");
  if (!git::c_string_safe(url) || !git::c_string_safe(path) || (branch && !git::c_string_safe(*branch))) {
    return make_error(ErrorCode::argument, git::kNulByteText);
  }
  git::ensure_libgit2();
  std::error_code ec;
  // Must be asked before git_clone, which creates the folder; afterwards the answer would be true
  // either way and remove_clone would leave a new folder behind.
  const bool target_existed = fs::exists(path, ec);
  git_clone_options options = GIT_CLONE_OPTIONS_INIT;
  // The clone stops after pointing HEAD at its branch; the checkout that
  // libgit2 would run next runs below, with the content filters left out
  // when nothing could make them change a file.
  options.checkout_opts.checkout_strategy = GIT_CHECKOUT_NONE;
  // The options borrow the characters of branch, which has to outlive the git_clone call. Without
  // a branch, libgit2 takes the remote's default one.
  if (branch) options.checkout_branch = branch->c_str();
  git_repository* raw = nullptr;
  int rc = git_clone(&raw, url.c_str(), path.c_str(), &options);
  git::Repository repo(raw);
  if (rc != 0) return git::error(rc);
  // 0 means HEAD has a commit. The clone of an empty repository gives 1: there is no tree to
  // write, so the checkout is skipped and resolve_head below decides the answer.
  if (git_repository_head_unborn(repo.get()) == 0) {
    rc = check_out_head(repo.get());
    if (rc != 0) {
      // As libgit2 does when a clone fails: what it created goes, a target
      // folder that existed (empty) before stays.
      Error failed = git::error(rc);
      // The handle is closed before its files are deleted, and after the error was taken.
      repo.reset();
      remove_clone(path, target_existed);
      return failed;
    }
  } else {
    git_error_clear();
  }
  auto head = git::resolve_head(repo.get());
  if (!head) return std::move(head).take_error();
  Json out = Json::object();
  out["path"] = path;
  out["branch"] = git::short_name_or_head(head->get());
  return out;
}

// Fetches HEAD's branch from origin, finds the fetched commit through FETCH_HEAD, and lets the
// merge analysis choose between nothing to do, a fast-forward and a refusal. The fetched commits
// stay in the repository even when the pull is then refused.
CommandResult git_pull(const CommandArgs& args, AppState&) {
  auto repo = git::open_exact(args.text("path"));
  if (!repo) return std::move(repo).take_error();
  auto head = git::resolve_head(repo->get());
  if (!head) return std::move(head).take_error();
  auto branch = git::local_branch_name(head->get());
  if (!branch) return make_error(ErrorCode::refused, git::kHeadNotBranchText);

  git_remote* raw_remote = nullptr;
  int rc = git_remote_lookup(&raw_remote, repo->get(), "origin");
  git::Remote remote(raw_remote);
  if (rc != 0) return git::error(rc);

  git::AgentCredentials credentials;
  git_fetch_options fetch = GIT_FETCH_OPTIONS_INIT;
  fetch.callbacks.credentials = git::agent_credential_callback;
  fetch.callbacks.payload = &credentials;
  // git_strarray takes a mutable char pointer and does not own it, so branch has to live until the
  // fetch is over.
  char* spec = branch->data();
  git_strarray refspecs{&spec, 1};
  rc = git_remote_fetch(remote.get(), &refspecs, &fetch, nullptr);
  if (rc != 0) return git::error(rc);

  FetchedBranch fetched;
  fetched.wanted = "refs/heads/" + *branch;
  rc = git_repository_fetchhead_foreach(repo->get(), pick_fetched_branch, &fetched);
  if (rc != 0) return git::error(rc);
  if (!fetched.found) return make_error(ErrorCode::not_found, "origin has no branch " + *branch);

  git_annotated_commit* raw_theirs = nullptr;
  rc = git_annotated_commit_from_fetchhead(&raw_theirs, repo->get(), fetched.wanted.c_str(), fetched.remote_url.c_str(),
                                           &fetched.oid);
  git::AnnotatedCommit theirs(raw_theirs);
  if (rc != 0) return git::error(rc);
  git_merge_analysis_t analysis{};
  git_merge_preference_t preference{};
  const git_annotated_commit* heads[] = {theirs.get()};
  rc = git_merge_analysis(&analysis, &preference, repo->get(), heads, 1);
  if (rc != 0) return git::error(rc);
  // Tested first, because it also covers a local branch that is ahead. With local commits A-B-C, a
  // remote at B or C is up to date, a remote at D on top of C is a fast-forward, and a remote at X
  // on top of B is refused.
  if ((analysis & GIT_MERGE_ANALYSIS_UP_TO_DATE) != 0) return pull_result(false);
  if ((analysis & GIT_MERGE_ANALYSIS_FASTFORWARD) == 0) return make_error(ErrorCode::refused, kMergeRequiredText);
  return fast_forward(repo->get(), *branch, fetched.oid);
}

CommandResult git_push(const CommandArgs& args, AppState&) {
  auto remote_arg = args.opt_text("remote");
  auto branch_arg = args.opt_text("branch");
  if ((remote_arg && !git::c_string_safe(*remote_arg)) || (branch_arg && !git::c_string_safe(*branch_arg))) {
    return make_error(ErrorCode::argument, git::kNulByteText);
  }
  auto repo = git::open_exact(args.text("path"));
  if (!repo) return std::move(repo).take_error();
  const std::string remote_name = remote_arg.value_or("origin");
  std::string branch;
  // A named branch is pushed without a look at HEAD, so this works while HEAD is detached; only
  // the default needs HEAD to be on a branch.
  if (branch_arg) {
    branch = *branch_arg;
  } else {
    auto head = git::resolve_head(repo->get());
    if (!head) return std::move(head).take_error();
    auto name = git::local_branch_name(head->get());
    if (!name) return make_error(ErrorCode::refused, git::kHeadNotBranchText);
    branch = *name;
  }

  git_remote* raw_remote = nullptr;
  int rc = git_remote_lookup(&raw_remote, repo->get(), remote_name.c_str());
  git::Remote remote(raw_remote);
  if (rc != 0) return git::error(rc);

  PushSession session;
  git_push_options push = GIT_PUSH_OPTIONS_INIT;
  push.callbacks.credentials = git::agent_credential_callback;
  push.callbacks.push_update_reference = record_push_status;
  // The base pointer is what record_push_status casts back from; passing &session without the cast
  // would store another type.
  push.callbacks.payload = static_cast<git::AgentCredentials*>(&session);
  // For "main" this is "refs/heads/main:refs/heads/main". Without a leading plus the push is not
  // forced, so a remote branch with commits missing here is not overwritten.
  std::string refspec = "refs/heads/" + branch + ":refs/heads/" + branch;
  char* spec = refspec.data();
  git_strarray refspecs{&spec, 1};
  rc = git_remote_push(remote.get(), &refspecs, &push);
  if (rc != 0) return git::error(rc);
  // The push call can return 0 although the remote turned a reference down, so success is known
  // only once the recorded refusals are empty.
  if (!session.refusals.empty()) {
    std::string text = "The remote refused the push of";
    for (const auto& refusal : session.refusals) text += " " + refusal;
    return make_error(ErrorCode::refused, text);
  }
  return Json("Pushed " + branch + " to " + remote_name + "/" + branch);
}

}  // namespace druvo::commands
