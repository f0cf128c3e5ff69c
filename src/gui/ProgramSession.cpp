/*
 * Keeps one installed session pointer, which SetProgramSession swaps and App reads.
 */
#include "gui/ProgramSession.h"

namespace {
Session* program = nullptr;
}  // namespace

Session& App() { return *program; }

Session* SetProgramSession(Session* s) {
  // Returning the previous session lets a batch command put it back after its run.
  Session* previous = program;
  program = s;
  return previous;
}
