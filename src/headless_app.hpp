#pragma once
// An application handle for runs without windows (the command-line test
// tool and the shell before its window exists): events go to standard
// error as one line each, an exit request is remembered.
#include <atomic>
#include <cstdio>

#include "app_handle.hpp"

namespace druvo {

class HeadlessApp : public AppHandle {
 public:
  void emit(const std::string& event, const Json& payload) override {
    std::string line = "[event] " + event + " " + payload.dump() + "\n";
    std::fputs(line.c_str(), stderr);
  }
  void request_exit(int code) override {
    exit_code_ = code;
    exit_requested_ = true;
  }
  bool exit_requested() const { return exit_requested_; }
  int exit_code() const { return exit_code_; }

 private:
  std::atomic<bool> exit_requested_{false};
  std::atomic<int> exit_code_{0};
};

}  // namespace druvo
