#pragma once
// Settings of a listening socket that a server library opened.
#include "platform/owned_handle.hpp"

namespace druvo::platform {

// Lets a restarted server bind its address again while connections of the
// last one linger; it does not let two servers share a port.
void allow_address_reuse(NativeHandle socket);

// Listens again on the bound `socket` with a queue of `backlog` waiting
// connections (the system caps it).
void widen_listen_queue(NativeHandle socket, int backlog);

}  // namespace druvo::platform
