/*
 * One scripted platform serves every test; it is emptied and installed anew before each.
 */
#include "PlatformTestSupport.h"

ScriptedPlatform& TestPlatform() {
  static ScriptedPlatform p;
  return p;
}

void ResetTestPlatform() {
  TestPlatform().Reset();
  SetPlatform(&TestPlatform());
}
