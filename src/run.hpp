#pragma once

namespace druvo {

// The shell's start-up, event loop and exit. Returns the process's exit code.
int run(int argc, char** argv);

}  // namespace druvo
