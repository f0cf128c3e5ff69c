/*
 * Keeps one calculator state for all tests and resets it, with the platform, before each.
 */
#include "CalcTestSupport.h"

CalcTestState& App() {
  static CalcTestState state;
  return state;
}

void ResetTestState() {
  App() = CalcTestState();
  ResetTestPlatform();
}
