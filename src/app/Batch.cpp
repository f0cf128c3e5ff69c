/*
 * Any first argument starting with "--" is a batch command, and each one is reported unknown, with
 * exit status 2.
 */
#include "app/Batch.h"

#include <cstdio>
#include <cstring>

bool IsBatchCommand(int argc, char** argv) { return argc > 1 && std::strncmp(argv[1], "--", 2) == 0; }

int RunBatchCommand(int, char** argv) {
  std::fprintf(stderr, "Unknown command %s\n", argv[1]);
  return 2;
}
