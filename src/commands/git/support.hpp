#pragma once
// Shared helpers of the git commands: libgit2 start-up, owning handles for
// its objects, opening a repository exactly at a path, and the error text
// of a failed library call.
#include <git2.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace druvo::git {

// Initialises libgit2 once for the process. Any thread; cheap after the first call.
void ensure_libgit2();

template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const {
    if (p != nullptr) Free(p);
  }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

using Repository = Owned<git_repository, git_repository_free>;
using Reference = Owned<git_reference, git_reference_free>;
using Object = Owned<git_object, git_object_free>;
using Commit = Owned<git_commit, git_commit_free>;
using Tree = Owned<git_tree, git_tree_free>;
using Remote = Owned<git_remote, git_remote_free>;
using StatusList = Owned<git_status_list, git_status_list_free>;
using Config = Owned<git_config, git_config_free>;
using Index = Owned<git_index, git_index_free>;
using AnnotatedCommit = Owned<git_annotated_commit, git_annotated_commit_free>;
using RevWalk = Owned<git_revwalk, git_revwalk_free>;

// libgit2's message for the failure just recorded on this thread, then
// "; class=<Name> (<n>)" for classes 1 to 34 and "; code=<Name> (<-n>)" for
// the named return codes. Read it right after the failing call.
std::string error_text(int code);

// The failure just recorded, as an error: that text, and what kind of
// failure the return code names.
Error error(int code);

// The piece names, exposed for tests: empty for an unnamed class or code.
std::string_view error_class_name(int klass);
std::string_view error_code_name(int code);

inline constexpr const char* kNulByteText = "data contained a nul byte that could not be represented as a string";

// Opens the repository at exactly `path` (its working folder, its .git
// folder or a bare repository), never searching parent folders. Ownership
// checks stay on.
Result<Repository> open_exact(std::string_view path);

// Whether `text` may be handed to libgit2 (no NUL character).
inline bool c_string_safe(std::string_view text) { return text.find('\0') == std::string_view::npos; }

// Whether libgit2's text is valid UTF-8 (paths and names may not be).
bool is_utf8(std::string_view text);

// HEAD resolved to the reference it names (the branch, or HEAD itself when
// detached). A branch without commits fails with code UnbornBranch.
Result<Reference> resolve_head(git_repository* repo);

// The short name of `ref` (main, feature/x, origin/main); "HEAD" when it
// is not valid UTF-8.
std::string short_name_or_head(const git_reference* ref);

// The local branch HEAD is on, by short name; none when HEAD is detached
// or the name is not valid UTF-8.
std::optional<std::string> local_branch_name(const git_reference* head);

inline constexpr const char* kHeadNotBranchText = "HEAD is not a branch";

// Credentials for fetch and push, for the user name of the remote URL or
// "git": a request that accepts an SSH key is answered with the keys of
// the user's SSH agent, a request for the user name alone with that name,
// and any other request (an http password) with nothing. The agent is
// offered once per operation: a second request (the key was refused) gets
// nothing more, so the transport ends with its authentication error
// instead of asking forever.
struct AgentCredentials {
  int offers = 0;
};
int agent_credential_callback(git_credential** out, const char* url, const char* username_from_url,
                              unsigned int allowed_types, void* payload);

}  // namespace druvo::git
