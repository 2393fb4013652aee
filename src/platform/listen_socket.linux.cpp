/*
 * Adjusts a socket that is already open; failures are ignored, as neither setting has a way to
 * report them.
 */
#include "platform/listen_socket.hpp"

#include <sys/socket.h>

namespace druvo::platform {

void allow_address_reuse(NativeHandle socket) {
  int yes = 1;
  (void)::setsockopt(static_cast<int>(socket), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// On Linux a second listen on a listening socket only changes its queue length.
void widen_listen_queue(NativeHandle socket, int backlog) { (void)::listen(static_cast<int>(socket), backlog); }

}  // namespace druvo::platform
