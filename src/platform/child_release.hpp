#pragma once
// Letting go of children that nobody waits for. On this system an ended
// child that nobody waits for stays behind as a zombie, so a background
// thread takes each released child over and reaps it. Any thread.
#include <chrono>

#include "platform/process.hpp"

namespace druvo::platform {

// The child runs on untouched; it is reaped when it ends.
void release_child(ChildProcess child);

// The child (its whole group when it has one) has been asked to end:
// give it `grace`, then kill the group; reaped either way.
void release_ending_child(ChildProcess child, std::chrono::milliseconds grace);

}  // namespace druvo::platform
