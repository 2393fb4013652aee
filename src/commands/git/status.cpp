/*
 * Sorts libgit2's status flags into the lists of a RepoStatus and turns the filled structure into
 * the JSON answer, working out the dirty and conflict flags from the lists at that moment.
 */
#include "commands/git/status.hpp"

namespace druvo::git {

bool RepoStatus::is_dirty() const {
  // Being ahead or behind doesn't count: only listed files make it dirty, so a lone staged rename,
  // which joins no list, leaves this false.
  return has_conflicts() || !modified_files.empty() || !staged_files.empty() || !untracked_files.empty();
}

void add_status_entry(RepoStatus& status, const std::string& path, unsigned int flags) {
  if ((flags & GIT_STATUS_CONFLICTED) != 0) status.conflict_files.push_back(path);
  if ((flags & (GIT_STATUS_INDEX_NEW | GIT_STATUS_INDEX_MODIFIED | GIT_STATUS_INDEX_DELETED)) != 0) {
    status.staged_files.push_back(path);
  }
  if ((flags & (GIT_STATUS_WT_MODIFIED | GIT_STATUS_WT_DELETED)) != 0) status.modified_files.push_back(path);
  if ((flags & GIT_STATUS_WT_NEW) != 0) status.untracked_files.push_back(path);
}

Json to_json(const RepoStatus& status) {
  Json out = Json::object();
  out["branch"] = status.branch;
  out["isDirty"] = status.is_dirty();
  out["ahead"] = status.ahead;
  out["behind"] = status.behind;
  out["lastCommit"] = status.last_commit;
  out["hasConflicts"] = status.has_conflicts();
  out["conflictFiles"] = status.conflict_files;
  out["modifiedFiles"] = status.modified_files;
  out["stagedFiles"] = status.staged_files;
  out["untrackedFiles"] = status.untracked_files;
  return out;
}

}  // namespace druvo::git
