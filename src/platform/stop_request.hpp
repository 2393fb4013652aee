#pragma once
// The system's requests to stop this process (Ctrl+C, a service manager's
// stop), taken by one waiting thread instead of ending the process at once.
#include <string>

namespace druvo::platform {

// From now on a stop request waits for wait_for_stop_request. Call it
// before any thread starts: threads started later inherit the hold.
void hold_stop_requests();

// Waits for a held stop request and answers its name ("SIGTERM", "SIGINT").
std::string wait_for_stop_request();

// Sends this process the stop request a service manager would (SIGTERM),
// from any thread.
void request_stop();

}  // namespace druvo::platform
