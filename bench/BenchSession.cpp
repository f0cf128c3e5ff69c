// The session of a benchmark program that runs without windows.
#include "BenchSession.h"

Session& App() {
  // Never destroyed: series still open at exit reach into it.
  static Session* session = new Session;
  return *session;
}
