/*
 * Turns libgit2's return codes, raw pointers and recorded errors into results and owning handles.
 * A failing call's code goes to error, which picks the kind of failure and has error_text join the
 * recorded message with the class and code names. open_exact starts the library before opening
 * anything, while the HEAD and name helpers need a repository or reference that is already open.
 * The credential callback keeps its state in the payload.
 */
#include "commands/git/support.hpp"
#include "core/unicode_text.hpp"

#include <array>
#include <mutex>

namespace druvo::git {

void ensure_libgit2() {
  static std::once_flag once;
  std::call_once(once, [] { git_libgit2_init(); });
}

std::string_view error_class_name(int klass) {
  static constexpr std::array<std::string_view, 35> kNames = {
      "",           "NoMemory", "Os",       "Invalid",    "Reference", "Zlib",     "Repository", "Config", "Regex",
      "Odb",        "Index",    "Object",   "Net",        "Tag",       "Tree",     "Indexer",    "Ssl",    "Submodule",
      "Thread",     "Stash",    "Checkout", "FetchHead",  "Merge",     "Ssh",      "Filter",     "Revert", "Callback",
      "CherryPick", "Describe", "Rebase",   "Filesystem", "Patch",     "Worktree", "Sha1",       "Http"};
  // The range test comes before the cast, since a negative class would turn into a huge index.
  // Slot 0 is empty, so class 2 lands on Os.
  if (klass < 1 || klass > 34) return {};
  return kNames[static_cast<size_t>(klass)];
}

std::string_view error_code_name(int code) {
  switch (code) {
    case -3:
      return "NotFound";
    case -4:
      return "Exists";
    case -5:
      return "Ambiguous";
    case -6:
      return "BufSize";
    case -7:
      return "User";
    case -8:
      return "BareRepo";
    case -9:
      return "UnbornBranch";
    case -10:
      return "Unmerged";
    case -11:
      return "NotFastForward";
    case -12:
      return "InvalidSpec";
    case -13:
      return "Conflict";
    case -14:
      return "Locked";
    case -15:
      return "Modified";
    case -16:
      return "Auth";
    case -17:
      return "Certificate";
    case -18:
      return "Applied";
    case -19:
      return "Peel";
    case -20:
      return "Eof";
    case -21:
      return "Invalid";
    case -22:
      return "Uncommitted";
    case -33:
      return "HashsumMismatch";
    case -34:
      return "IndexDirty";
    case -35:
      return "ApplyFail";
    case -36:
      return "Owner";
    case -37:
      return "Timeout";
    default:
      return {};
  }
}

// Copies the message at once, as a later library call on this thread may replace it. Class 4 with
// code -3 appends "; class=Reference (4); code=NotFound (-3)"; an unnamed class or code adds
// nothing.
std::string error_text(int code) {
  const git_error* e = git_error_last();
  std::string text = (e != nullptr && e->message != nullptr) ? e->message : "";
  if (e != nullptr) {
    if (auto name = error_class_name(e->klass); !name.empty()) {
      text += "; class=" + std::string(name) + " (" + std::to_string(e->klass) + ")";
    }
  }
  if (auto name = error_code_name(code); !name.empty()) {
    text += "; code=" + std::string(name) + " (" + std::to_string(code) + ")";
  }
  return text;
}

Error error(int code) {
  ErrorCode kind = ErrorCode::platform;
  switch (code) {
    case GIT_ENOTFOUND:
      kind = ErrorCode::not_found;
      break;
    case GIT_EEXISTS:
    case GIT_EAMBIGUOUS:
    case GIT_EINVALIDSPEC:
    case GIT_EINVALID:
      kind = ErrorCode::argument;
      break;
    case GIT_ELOCKED:
      kind = ErrorCode::busy;
      break;
    case GIT_EAUTH:
    case GIT_ECERTIFICATE:
    case GIT_ENONFASTFORWARD:
    case GIT_ECONFLICT:
    case GIT_EUNMERGED:
    case GIT_EBAREREPO:
    case GIT_EUNBORNBRANCH:
      kind = ErrorCode::refused;
      break;
    // Codes not listed, such as Owner or Timeout, stay platform errors, though their names still
    // show in the text.
    default:
      break;
  }
  return make_error(kind, error_text(code));
}

Result<Repository> open_exact(std::string_view path) {
  // c_str() would end at an embedded NUL and name a different, shorter path, so such input is
  // refused before the library sees it.
  if (!c_string_safe(path)) return make_error(ErrorCode::argument, kNulByteText);
  ensure_libgit2();
  git_repository* raw = nullptr;
  std::string p(path);
  int rc = git_repository_open_ext(&raw, p.c_str(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr);
  // Taking ownership before the code is tested releases whatever the call handed out on either
  // return. error(rc) builds its text before the handle is destroyed.
  Repository repo(raw);
  if (rc != 0) return error(rc);
  return repo;
}

bool is_utf8(std::string_view text) { return text::is_valid_utf8(text); }

Result<Reference> resolve_head(git_repository* repo) {
  git_reference* raw = nullptr;
  int rc = git_repository_head(&raw, repo);
  Reference head(raw);
  if (rc != 0) return error(rc);
  return head;
}

std::string short_name_or_head(const git_reference* ref) {
  const char* name = git_reference_shorthand(ref);
  if (name == nullptr || !is_utf8(name)) return "HEAD";
  return name;
}

std::optional<std::string> local_branch_name(const git_reference* head) {
  // Only references under refs/heads/ pass; a detached HEAD resolves to HEAD itself and gives
  // none.
  if (git_reference_is_branch(head) == 0) return std::nullopt;
  const char* name = git_reference_shorthand(head);
  if (name == nullptr || !is_utf8(name)) return std::nullopt;
  return std::string(name);
}

int agent_credential_callback(git_credential** out, const char*, const char* username_from_url,
                              unsigned int allowed_types, void* payload) {
  const char* user = (username_from_url != nullptr && *username_from_url != '\0') ? username_from_url : "git";
  if ((allowed_types & GIT_CREDENTIAL_SSH_KEY) != 0) {
    auto* state = static_cast<AgentCredentials*>(payload);
    // The count rises with the test: the first key request sees 0 and asks the agent, the second
    // sees 1 and passes. User name requests do not count, so one arriving first leaves the offer
    // unused.
    if (state != nullptr && state->offers++ > 0) return GIT_PASSTHROUGH;
    return git_credential_ssh_key_from_agent(out, user);
  }
  // The SSH transport first asks who signs in when the URL names nobody.
  if ((allowed_types & GIT_CREDENTIAL_USERNAME) != 0) return git_credential_username_new(out, user);
  // An agent key is no answer to anything else (an http password): pass,
  // so the transport reports its authentication error.
  return GIT_PASSTHROUGH;
}

}  // namespace druvo::git
