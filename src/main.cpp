/*
 * Hands the command line to `run` and exits with its result.
 */
#include "run.hpp"

int main(int argc, char** argv) { return druvo::run(argc, argv); }
