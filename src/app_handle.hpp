#pragma once
// What the running application offers to commands and background work:
// events to the pages and the request to exit. The web-view shell supplies
// the real one; tools without windows supply their own.
#include <string>

#include "core/json.hpp"

namespace druvo {

class AppHandle {
 public:
  virtual ~AppHandle() = default;
  // Sends `event` with `payload` to the pages of every window. Any thread.
  virtual void emit(const std::string& event, const Json& payload) = 0;
  // Asks the event loop to end with `code`. Any thread.
  virtual void request_exit(int code) = 0;
};

}  // namespace druvo
