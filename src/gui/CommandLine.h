// The program's command line: Qt's own options, then a batch command, --version, --help or
// the graph file the window opens.
#pragma once
#include <string>
#include <vector>

struct CommandLine {
  enum class Kind { Window, Batch, Version, Help, UsageError };
  Kind kind = Kind::Window;
  // Qt's options as QApplication reads them: "-name" (one dash) and its value as the next
  // argument, whichever way they were given ("--style=Fusion" becomes "-style", "Fusion").
  std::vector<std::string> qtOptions;
  std::vector<std::string> command;  // Batch: the command ("--export", ...) and its arguments
  std::string file;                  // Window: the file to open, empty for none
  std::string error;                 // UsageError: what is wrong, for "Zorb32: <error>"
};

// Reads argv (argv[0], the program, included).  Qt's options may stand anywhere before a
// "--", spelt with one dash or two, their values apart or after "=".  Of what is left, the
// first argument decides: "--export", "--print-graph" and "--print-data" start a batch
// command, "--version" and "-h"/"--help" ask for those texts, any other option is a usage
// error, and a plain argument (or the one after "--") is the file for the window; further
// plain arguments are ignored.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// "Usage: Zorb32 [FILE]" and the batch commands, one per line, with the meaning of each part.
const char* UsageText();
// "Zorb32 " and the program's version, e.g. "Zorb32 2.0.0".
std::string VersionText();
