// Local repository commands: status, branch creation and checkout. Each
// opens the repository exactly at the given folder, does its work and
// releases every library object before it answers.
#include "commands/git/handlers.hpp"
#include "commands/git/status.hpp"
#include "commands/git/status_sides.hpp"
#include "commands/git/support.hpp"

#include <tuple>
#include <utility>
#include <vector>

namespace druvo::commands {
namespace {

// Commits on `local` that `upstream` lacks, and the other way round; 0 and 0
// when the branch has no upstream or anything on the way fails.
std::pair<std::uint32_t, std::uint32_t> ahead_behind(git_repository* repo, const std::string& branch) {
  git_reference* raw = nullptr;
  // A name that is no local branch fails here and yields 0 and 0, so the caller needs no check of
  // its own.
  if (git_branch_lookup(&raw, repo, branch.c_str(), GIT_BRANCH_LOCAL) != 0) return {0, 0};
  git::Reference local(raw);
  raw = nullptr;
  if (git_branch_upstream(&raw, local.get()) != 0) return {0, 0};
  git::Reference upstream(raw);
  // The target is null for a symbolic reference, which has no commit id of its own to compare.
  const git_oid* l = git_reference_target(local.get());
  const git_oid* u = git_reference_target(upstream.get());
  if (l == nullptr || u == nullptr) return {0, 0};
  size_t ahead = 0;
  size_t behind = 0;
  if (git_graph_ahead_behind(&ahead, &behind, repo, l, u) != 0) return {0, 0};
  return {static_cast<std::uint32_t>(ahead), static_cast<std::uint32_t>(behind)};
}

// Returns the whole message, not just its first line, or an empty string when HEAD leads to no
// commit or the message is not UTF-8. The text belongs to the commit object and is copied into the
// result before that object is released.
std::string head_message(git_reference* head) {
  git_object* raw = nullptr;
  if (git_reference_peel(&raw, head, GIT_OBJECT_COMMIT) != 0) return "";
  git::Object commit(raw);
  const char* message = git_commit_message(reinterpret_cast<git_commit*>(commit.get()));
  if (message == nullptr || !git::is_utf8(message)) return "";
  return message;
}

}  // namespace

CommandResult git_status(const CommandArgs& args, AppState&) {
  const std::string& path = args.text("path");
  auto repo = git::open_exact(path);
  if (!repo) return std::move(repo).take_error();
  auto head = git::resolve_head(repo->get());
  if (!head) return std::move(head).take_error();

  git::RepoStatus status;
  status.branch = git::short_name_or_head(head->get());
  status.last_commit = head_message(head->get());
  std::tie(status.ahead, status.behind) = ahead_behind(repo->get(), status.branch);
  // The path goes along with the open handle because helper threads open the repository again for
  // themselves.
  auto entries = git::status_entries(repo->get(), path, git::default_workdir_pool());
  if (!entries) return std::move(entries).take_error();
  for (const auto& [entry_path, flags] : *entries) {
    // A path that is not UTF-8 is listed as an empty string rather than dropped, so the lists keep
    // their lengths and the dirty and conflict flags stay right.
    git::add_status_entry(status, git::is_utf8(entry_path) ? entry_path : "", flags);
  }
  return git::to_json(status);
}

CommandResult git_create_branch(const CommandArgs& args, AppState&) {
  const std::string& name = args.text("branchName");
  // The name reaches libgit2 as a C string, which would end at the first NUL: "main" followed by
  // NUL and "x" would be taken for "main".
  if (!git::c_string_safe(name)) return make_error(ErrorCode::argument, git::kNulByteText);
  auto repo = git::open_exact(args.text("path"));
  if (!repo) return std::move(repo).take_error();
  auto head = git::resolve_head(repo->get());
  if (!head) return std::move(head).take_error();
  git_object* raw_commit = nullptr;
  int rc = git_reference_peel(&raw_commit, head->get(), GIT_OBJECT_COMMIT);
  // Wrapped before rc is tested, so whatever the call handed out is released on the error path
  // too.
  git::Object commit(raw_commit);
  if (rc != 0) return git::error(rc);
  git_reference* raw_branch = nullptr;
  // The final 0 means no force: a branch that already exists under this name makes the call fail
  // instead of being moved. HEAD stays on its current branch.
  rc = git_branch_create(&raw_branch, repo->get(), name.c_str(), reinterpret_cast<git_commit*>(commit.get()), 0);
  git::Reference branch(raw_branch);
  if (rc != 0) return git::error(rc);
  return Json("Created branch: " + name);
}

CommandResult git_checkout(const CommandArgs& args, AppState&) {
  const std::string& name = args.text("branchName");
  if (!git::c_string_safe(name)) return make_error(ErrorCode::argument, git::kNulByteText);
  auto repo = git::open_exact(args.text("path"));
  if (!repo) return std::move(repo).take_error();

  git_object* raw_target = nullptr;
  git_reference* raw_ref = nullptr;
  // Yields the object and, when the text names a reference, that reference as well. "main" gives
  // both, while "main~1" gives only the object and leaves raw_ref null, which later decides how
  // HEAD is set.
  int rc = git_revparse_ext(&raw_target, &raw_ref, repo->get(), name.c_str());
  git::Object target(raw_target);
  git::Reference ref(raw_ref);
  if (rc != 0) return git::error(rc);

  git_checkout_options options = GIT_CHECKOUT_OPTIONS_INIT;
  options.checkout_strategy = GIT_CHECKOUT_SAFE;
  // The files change before HEAD does. The safe strategy takes the current HEAD as its baseline,
  // so a conflicting local change stops the command with HEAD still in place; with HEAD moved
  // first, the old files would be compared with the wrong commit.
  rc = git_checkout_tree(repo->get(), target.get(), &options);
  if (rc != 0) return git::error(rc);

  if (ref != nullptr) {
    const char* full = git_reference_name(ref.get());
    if (full == nullptr || !git::is_utf8(full)) return make_error(ErrorCode::argument, "Invalid reference name");
    // HEAD attaches only to a local branch; for a tag or a remote-tracking branch libgit2 detaches
    // it at the commit.
    rc = git_repository_set_head(repo->get(), full);
  } else {
    // A commit named without a reference (an id, main~1): HEAD detaches there.
    rc = git_repository_set_head_detached(repo->get(), git_object_id(target.get()));
  }
  if (rc != 0) return git::error(rc);
  return Json("Checked out: " + name);
}

}  // namespace druvo::commands
