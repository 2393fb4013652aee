// Local repository commands: status, branch creation and checkout. Each
// opens the repository exactly at the given folder, does its work and
// releases every library object before it answers.
#include "commands/git_status.hpp"
#include "commands/git_support.hpp"
#include "commands/handlers.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace druvo::commands {
namespace {

// Commits on `local` that `upstream` lacks, and the other way round; 0 and 0
// when the branch has no upstream or anything on the way fails.
std::pair<std::uint32_t, std::uint32_t> ahead_behind(git_repository* repo, const std::string& branch) {
  git_reference* raw = nullptr;
  if (git_branch_lookup(&raw, repo, branch.c_str(), GIT_BRANCH_LOCAL) != 0) return {0, 0};
  git::Reference local(raw);
  raw = nullptr;
  if (git_branch_upstream(&raw, local.get()) != 0) return {0, 0};
  git::Reference upstream(raw);
  const git_oid* l = git_reference_target(local.get());
  const git_oid* u = git_reference_target(upstream.get());
  if (l == nullptr || u == nullptr) return {0, 0};
  size_t ahead = 0;
  size_t behind = 0;
  if (git_graph_ahead_behind(&ahead, &behind, repo, l, u) != 0) return {0, 0};
  return {static_cast<std::uint32_t>(ahead), static_cast<std::uint32_t>(behind)};
}

std::string head_message(git_reference* head) {
  git_object* raw = nullptr;
  if (git_reference_peel(&raw, head, GIT_OBJECT_COMMIT) != 0) return "";
  git::Object commit(raw);
  const char* message = git_commit_message(reinterpret_cast<git_commit*>(commit.get()));
  if (message == nullptr || !git::is_utf8(message)) return "";
  return message;
}

// One half of a status, HEAD against the index or the index against the
// working folder: each entry's path and flags, in the list's own order.
using StatusSide = std::vector<std::pair<std::string, unsigned int>>;

Result<StatusSide> status_side(git_repository* repo, git_status_show_t show) {
  git_status_options options = GIT_STATUS_OPTIONS_INIT;
  options.show = show;
  options.flags = GIT_STATUS_OPT_INCLUDE_UNTRACKED | GIT_STATUS_OPT_RECURSE_UNTRACKED_DIRS;
  git_status_list* raw = nullptr;
  int rc = git_status_list_new(&raw, repo, &options);
  git::StatusList list(raw);
  if (rc != 0) return make_error(git::error_text(rc));
  StatusSide side;
  size_t count = git_status_list_entrycount(list.get());
  side.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const git_status_entry* entry = git_status_byindex(list.get(), i);
    const git_diff_delta* delta = entry->head_to_index != nullptr ? entry->head_to_index : entry->index_to_workdir;
    const char* p = delta != nullptr ? (delta->new_file.path != nullptr ? delta->new_file.path : delta->old_file.path)
                                     : nullptr;
    side.emplace_back(p != nullptr ? p : "", entry->status);
  }
  return side;
}

// Whether the repository's index sorts its paths without regard to case
// (core.ignorecase), as both halves of its status then do.
bool ignores_case(git_repository* repo) {
  git_index* raw = nullptr;
  if (git_repository_index(&raw, repo) != 0) return false;
  git::Index index(raw);
  return (git_index_caps(index.get()) & GIT_INDEX_CAPABILITY_IGNORE_CASE) != 0;
}

int compare_paths(const std::string& a, const std::string& b, bool icase) {
  if (!icase) return a.compare(b);
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int x = std::tolower(static_cast<unsigned char>(a[i]));
    int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x - y;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Both halves as one list, the way the library pairs them: in path order,
// a path found in both halves once with the flags of both.
StatusSide merge_sides(const StatusSide& staged, const StatusSide& workdir, bool icase) {
  StatusSide out;
  out.reserve(staged.size() + workdir.size());
  size_t i = 0;
  size_t j = 0;
  while (i < staged.size() || j < workdir.size()) {
    if (j == workdir.size()) {
      out.push_back(staged[i++]);
    } else if (i == staged.size()) {
      out.push_back(workdir[j++]);
    } else if (staged[i].first == workdir[j].first) {
      out.emplace_back(staged[i].first, staged[i].second | workdir[j].second);
      ++i;
      ++j;
    } else if (compare_paths(staged[i].first, workdir[j].first, icase) <= 0) {
      out.push_back(staged[i++]);
    } else {
      out.push_back(workdir[j++]);
    }
  }
  return out;
}

}  // namespace

CommandResult git_status(const CommandArgs& args, AppState&) {
  const std::string& path = args.text("path");
  auto repo = git::open_exact(path);
  if (!repo) return std::move(repo).take_error();
  auto head = git::resolve_head(repo->get());
  if (!head) return std::move(head).take_error();

  // The index against the working folder tests every tracked file on disk
  // and takes most of the time; it runs on a thread of its own, with a
  // repository object of its own, while this thread compares HEAD with the
  // index and reads the branch. Without a thread, one runs after the other.
  std::optional<Result<StatusSide>> workdir;
  std::jthread worker;
  try {
    worker = std::jthread([&path, &workdir] {
      auto own = git::open_exact(path);
      workdir = own ? status_side(own->get(), GIT_STATUS_SHOW_WORKDIR_ONLY) : Result<StatusSide>(std::move(own).take_error());
    });
  } catch (const std::system_error&) {
  }

  git::RepoStatus status;
  status.branch = git::short_name_or_head(head->get());
  status.last_commit = head_message(head->get());
  std::tie(status.ahead, status.behind) = ahead_behind(repo->get(), status.branch);
  auto staged = status_side(repo->get(), GIT_STATUS_SHOW_INDEX_ONLY);
  if (worker.joinable()) {
    worker.join();
  } else {
    workdir = status_side(repo->get(), GIT_STATUS_SHOW_WORKDIR_ONLY);
  }
  if (!staged) return std::move(staged).take_error();
  if (!*workdir) return std::move(*workdir).take_error();
  for (const auto& [entry_path, flags] : merge_sides(*staged, **workdir, ignores_case(repo->get()))) {
    git::add_status_entry(status, git::is_utf8(entry_path) ? entry_path : "", flags);
  }
  return git::to_json(status);
}

CommandResult git_create_branch(const CommandArgs& args, AppState&) {
  const std::string& name = args.text("branchName");
  if (!git::c_string_safe(name)) return make_error(git::kNulByteText);
  auto repo = git::open_exact(args.text("path"));
  if (!repo) return std::move(repo).take_error();
  auto head = git::resolve_head(repo->get());
  if (!head) return std::move(head).take_error();
  git_object* raw_commit = nullptr;
  int rc = git_reference_peel(&raw_commit, head->get(), GIT_OBJECT_COMMIT);
  git::Object commit(raw_commit);
  if (rc != 0) return make_error(git::error_text(rc));
  git_reference* raw_branch = nullptr;
  rc = git_branch_create(&raw_branch, repo->get(), name.c_str(), reinterpret_cast<git_commit*>(commit.get()), 0);
  git::Reference branch(raw_branch);
  if (rc != 0) return make_error(git::error_text(rc));
  return Json("Created branch: " + name);
}

CommandResult git_checkout(const CommandArgs& args, AppState&) {
  const std::string& name = args.text("branchName");
  if (!git::c_string_safe(name)) return make_error(git::kNulByteText);
  auto repo = git::open_exact(args.text("path"));
  if (!repo) return std::move(repo).take_error();

  git_object* raw_target = nullptr;
  git_reference* raw_ref = nullptr;
  int rc = git_revparse_ext(&raw_target, &raw_ref, repo->get(), name.c_str());
  git::Object target(raw_target);
  git::Reference ref(raw_ref);
  if (rc != 0) return make_error(git::error_text(rc));

  git_checkout_options options = GIT_CHECKOUT_OPTIONS_INIT;
  options.checkout_strategy = GIT_CHECKOUT_SAFE;
  rc = git_checkout_tree(repo->get(), target.get(), &options);
  if (rc != 0) return make_error(git::error_text(rc));

  if (ref != nullptr) {
    const char* full = git_reference_name(ref.get());
    if (full == nullptr || !git::is_utf8(full)) return make_error("Invalid reference name");
    rc = git_repository_set_head(repo->get(), full);
  } else {
    // A commit named without a reference (an id, main~1): HEAD detaches there.
    rc = git_repository_set_head_detached(repo->get(), git_object_id(target.get()));
  }
  if (rc != 0) return make_error(git::error_text(rc));
  return Json("Checked out: " + name);
}

}  // namespace druvo::commands
