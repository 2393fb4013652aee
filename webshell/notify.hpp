#pragma once
// Desktop notifications through the session's notification service.
#include <string>

#include "core/result.hpp"

namespace druvo::webshell {

// Shows one banner. Any thread; blocks for the round trip to the service
// and for any other banner being shown.
Result<void> show_notification(const std::string& app_name, const std::string& title, const std::string& body);

}  // namespace druvo::webshell
