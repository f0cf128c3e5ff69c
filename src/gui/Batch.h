// Commands without a window: Zorb32 --export OUT FILE [--size WxH] and the like.
#pragma once

// True when the command line asks for a batch command (its first argument starts with "--").
bool IsBatchCommand(int argc, char** argv);
// Runs it without a display and returns the process exit code.
int RunBatchCommand(int argc, char** argv);
