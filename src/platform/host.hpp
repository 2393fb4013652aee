#pragma once
#include <string>

namespace druvo::platform {

// This computer's name as the system reports it; empty when it cannot.
std::string machine_name();

}  // namespace druvo::platform
