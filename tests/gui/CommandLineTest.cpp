// How the program's command line is split between Qt's options, the batch commands, the
// version and help texts and the file the window opens.
#include <gtest/gtest.h>

#include "gui/CommandLine.h"

namespace {
using Kind = CommandLine::Kind;
using Args = std::vector<std::string>;

struct Case {
  Args args;  // after the program's name
  Kind kind;
  Args qt;            // Qt's options as QApplication is given them
  Args command;       // Batch
  std::string file;   // Window
  std::string error;  // UsageError
};

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Window: return "Window";
    case Kind::Batch: return "Batch";
    case Kind::Version: return "Version";
    case Kind::Help: return "Help";
    case Kind::UsageError: return "UsageError";
  }
  return "?";
}
}  // namespace

TEST(CommandLine, QtOptionsInEverySpellingThenTheCommandOrFile) {
  const Case cases[] = {
      {{}, Kind::Window, {}, {}, "", ""},
      {{"g.gra"}, Kind::Window, {}, {}, "g.gra", ""},
      {{"g.gra", "more", "args"}, Kind::Window, {}, {}, "g.gra", ""},
      // Qt's options, with one dash or two, the value apart or after "=".
      {{"--style", "Fusion"}, Kind::Window, {"-style", "Fusion"}, {}, "", ""},
      {{"--style=Fusion"}, Kind::Window, {"-style", "Fusion"}, {}, "", ""},
      {{"-style=Fusion", "g.gra"}, Kind::Window, {"-style", "Fusion"}, {}, "g.gra", ""},
      {{"--reverse"}, Kind::Window, {"-reverse"}, {}, "", ""},
      {{"--platform", "xcb", "-geometry", "640x480+0+0", "g.gra"},
       Kind::Window,
       {"-platform", "xcb", "-geometry", "640x480+0+0"},
       {},
       "g.gra",
       ""},
      {{"g.gra", "-display", ":1", "--sync"}, Kind::Window, {"-display", ":1", "-sync"}, {}, "g.gra", ""},
      {{"-qmljsdebugger=port:1234"}, Kind::Window, {"-qmljsdebugger=port:1234"}, {}, "", ""},
      // After "--" nothing is an option: a file may begin with a dash.
      {{"--", "-style.gra"}, Kind::Window, {}, {}, "-style.gra", ""},
      {{"-reverse", "--", "--style"}, Kind::Window, {"-reverse"}, {}, "--style", ""},
      // Batch commands, read from what Qt's options leave.
      {{"--style", "Fusion", "--export", "o.png", "g.gra"},
       Kind::Batch,
       {"-style", "Fusion"},
       {"--export", "o.png", "g.gra"},
       "",
       ""},
      {{"--print-data", "o.pdf", "--reverse", "g.gra", "--landscape"},
       Kind::Batch,
       {"-reverse"},
       {"--print-data", "o.pdf", "g.gra", "--landscape"},
       "",
       ""},
      {{"--print-graph"}, Kind::Batch, {}, {"--print-graph"}, "", ""},
      {{"--version"}, Kind::Version, {}, {}, "", ""},
      {{"--platform=offscreen", "--version"}, Kind::Version, {"-platform", "offscreen"}, {}, "", ""},
      {{"-h"}, Kind::Help, {}, {}, "", ""},
      {{"--help", "g.gra"}, Kind::Help, {}, {}, "", ""},
      // Unknown options, anywhere before "--", never start the window.
      {{"--frobnicate"}, Kind::UsageError, {}, {}, "", "unknown option --frobnicate"},
      {{"-v"}, Kind::UsageError, {}, {}, "", "unknown option -v"},
      {{"g.gra", "--colour"}, Kind::UsageError, {}, {}, "", "unknown option --colour"},
      {{"--reverse=yes"}, Kind::UsageError, {}, {}, "", "unknown option --reverse=yes"},
      {{"-version"}, Kind::UsageError, {}, {}, "", "unknown option -version"},
      {{"g.gra", "--style"}, Kind::UsageError, {}, {}, "", "--style needs a value"},
  };
  for (const Case& c : cases) {
    Args argv = {"Zorb32"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string trace;
    for (const std::string& a : c.args) trace += "[" + a + "] ";
    SCOPED_TRACE(trace);
    const CommandLine cl = ParseCommandLine(argv);
    EXPECT_STREQ(KindName(cl.kind), KindName(c.kind));
    if (c.kind != Kind::UsageError) {
      EXPECT_EQ(cl.qtOptions, c.qt);
    }
    EXPECT_EQ(cl.command, c.command);
    EXPECT_EQ(cl.file, c.file);
    EXPECT_EQ(cl.error, c.error);
  }
}
