#pragma once
// What drives the whole client from outside, for its end-to-end test and
// the idle benchmark: the local dev back end on a fixed port, and the page
// of the client's main window reached through the test program's
// page-function port.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "core/json.hpp"
#include "platform/process.hpp"

namespace druvo::gui_testing {

// Whether something accepts connections on the loopback port.
bool listening_on(int port);

// The dev back end's password of every seeded user.
inline constexpr const char* kSeededPassword = "Druvo-dev-1!";

// The local dev back end, in a process group of its own, logging to `log`.
class DevBackend {
 public:
  DevBackend(const std::filesystem::path& log, int port);
  ~DevBackend();
  DevBackend(const DevBackend&) = delete;
  DevBackend& operator=(const DevBackend&) = delete;

  bool up() const { return up_; }
  platform::ProcessId pid() const { return child_.pid(); }
  Json get(const std::string& path);
  bool post(const std::string& path, const Json& body);

 private:
  platform::ChildProcess child_;
  int port_;
  bool up_ = false;
};

// The desktop test program copied into `folder` with the executor beside
// it, where a client looks for the executor it starts; answers the copy.
std::filesystem::path program_with_executor(const std::filesystem::path& folder);

// The desktop test program (or its copy `program`) with the environment
// given, its output appended to `log`; ended with its owner.
class Client {
 public:
  Client(std::map<std::string, std::string> env, const std::filesystem::path& log,
         const std::filesystem::path& program = DRUVO_DESKTOP_TEST_SHELL);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  const std::string& error() const { return error_; }
  platform::ProcessId pid() const { return child_.pid(); }

 private:
  platform::ChildProcess child_;
  std::string error_;
};

// The page of the client's main window. Every call may use two helpers:
// type(selector, value) types into a field as a user does, press(text)
// presses the button whose text starts with `text`.
class Page {
 public:
  explicit Page(const std::filesystem::path& where_file) : where_file_(where_file) {}

  // Waits for the test program to write where its page-function port is.
  bool connect(std::chrono::seconds limit);
  // The awaited value of the async function `body`, run in the main window
  // or the window labelled `window`; an object with "error" when the call
  // failed.
  Json call(const std::string& body, const std::string& window = "main");
  // Polls `expression` (a JavaScript expression) until it is truthy.
  bool wait_for(const std::string& expression, std::chrono::seconds limit, const std::string& window = "main");
  std::string text();
  // Waits for the sign-in form, then signs a seeded person in with the
  // seeded password, typing and pressing as a user does.
  bool sign_in(const std::string& email);

 private:
  std::filesystem::path where_file_;
  int port_ = 0;
  std::string token_;
};

}  // namespace druvo::gui_testing
