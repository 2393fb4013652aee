#pragma once
// Errors as values. Every native command answers either a value or an
// error: what kind of failure it is, for the callers to branch on, and the
// text the pages are shown. Nothing crosses the command boundary as an
// exception.
#include <string>
#include <utility>
#include <variant>

#include "core/json.hpp"

namespace druvo {

enum class ErrorCode {
  argument,   // the caller's input is missing or malformed
  not_found,  // what the call names is not there: a file, folder, program, window, branch
  refused,    // well formed, but not done here: a policy, a scope, an unsafe or unsupported request
  too_large,  // past one of the size bounds
  io,         // reading or writing a file, pipe or socket failed
  busy,       // already running, held by another, or shutting down
  timeout,    // the time bound passed first
  platform,   // the system or a library failed
};

struct Error {
  ErrorCode code;
  std::string text;
};

inline Error make_error(ErrorCode code, std::string text) { return Error{code, std::move(text)}; }

// `inner` with `context` before its text, its code kept.
inline Error with_context(const std::string& context, Error inner) {
  inner.text.insert(0, context);
  return inner;
}

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}      // NOLINT(google-explicit-constructor)
  Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const std::string& error() const { return std::get<1>(v_).text; }
  ErrorCode code() const { return std::get<1>(v_).code; }
  Error take_error() && { return std::get<1>(std::move(v_)); }

 private:
  std::variant<T, Error> v_;
};

struct Unit {};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), failed_(true) {}  // NOLINT(google-explicit-constructor)
  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_.text; }
  ErrorCode code() const { return error_.code; }
  Error take_error() && { return std::move(error_); }

 private:
  Error error_{ErrorCode::platform, {}};
  bool failed_ = false;
};

// What every command answers: a JSON value, or an error whose text is the
// CommandError the pages receive.
using CommandResult = Result<Json>;

}  // namespace druvo
