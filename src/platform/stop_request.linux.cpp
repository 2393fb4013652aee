/*
 * Blocks SIGINT and SIGTERM so that they stay pending until sigwait collects one; holding and
 * waiting share one signal set, since sigwait needs its signals blocked beforehand.
 */
#include "platform/stop_request.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace druvo::platform {
namespace {

sigset_t stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

void hold_stop_requests() {
  sigset_t set = stop_signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

std::string wait_for_stop_request() {
  sigset_t set = stop_signals();
  int sig = 0;
  sigwait(&set, &sig);
  return sig == SIGTERM ? "SIGTERM" : "SIGINT";
}

// Directed at the process, so whichever thread waits can take it.
void request_stop() { ::kill(::getpid(), SIGTERM); }

}  // namespace druvo::platform
