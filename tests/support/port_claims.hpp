#pragma once
// Loopback ports claimed across the machine's test processes. The kernel
// hands a port that was free a moment ago to whoever asks next, so two test
// processes running side by side could both be given one port: one
// process's executor, between a kill and its restart, would find the other
// process's peer answering in its place. Every port a test process is
// handed or listens on is claimed (a lock file per port, held for the
// process's life), and a port another process claims is never handed out.
#include <cstdint>

namespace druvo::testing {

// True when this process holds the claim on `port` (taken now or before);
// false when another process holds it. Where no claim can be taken at all
// (no lock directory), every port counts as claimed.
bool claim_port(std::uint16_t port);

}  // namespace druvo::testing
