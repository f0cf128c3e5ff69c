// Commands without a window: Zorb32 --export OUT FILE [--size WxH] and the like.
#pragma once

#include <string>
#include <vector>

// Runs a batch command (command[0] is "--export", "--print-graph" or "--print-data", as
// ParseCommandLine gives it) without a display, with Qt's options of the command line but
// on the off-screen platform, and returns the process exit code.  Creates the application
// object itself.
int RunBatchCommand(const std::vector<std::string>& qtOptions, const std::vector<std::string>& command);
