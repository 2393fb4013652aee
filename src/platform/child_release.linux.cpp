#include "platform/child_release.hpp"

#include <system_error>
#include <thread>
#include <utility>

namespace druvo::platform {
namespace {

template <class Work>
void in_background(ChildProcess child, Work work) {
  if (!child.valid()) return;
  try {
    std::thread([c = std::move(child), work]() mutable { work(c); }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the child is left unreaped (its pipes are closed
    // all the same), which is the lesser harm than blocking the caller.
  }
}

}  // namespace

void release_child(ChildProcess child) {
  in_background(std::move(child), [](ChildProcess& c) { (void)c.wait(); });
}

void release_ending_child(ChildProcess child, std::chrono::milliseconds grace) {
  in_background(std::move(child), [grace](ChildProcess& c) { (void)c.terminate_and_wait(grace); });
}

}  // namespace druvo::platform
