// The session of the running program, as the forms reach it.  main() (and a test runner that
// drives the forms) creates the session and installs it here; the batch commands install
// their own for the length of a command.
#pragma once
#include "session/Session.h"

// The installed session.  One must be installed before any form is made.
Session& App();
// Installs s and returns the session installed before (nullptr when none was).
Session* SetProgramSession(Session* s);
