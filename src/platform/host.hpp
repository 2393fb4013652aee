#pragma once
#include <string>

namespace druvo::platform {

// This computer's name as the system reports it; empty when it cannot.
std::string machine_name();

// The file name of this platform's package on the download host, which the
// menus' "Check for Updates…" opens.
std::string installer_file_name();

}  // namespace druvo::platform
