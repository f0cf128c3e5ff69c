#include "session/Session.h"

Session& App() {
  static Session state;
  return state;
}

void ResetApp() { App() = Session(); }
