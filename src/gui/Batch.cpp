// Commands without a window, for scripts:
//   Zorb32 --export OUT FILE [--size WxH]
//   Zorb32 --print-graph OUT.pdf FILE [--page a4|letter] [--landscape]
//   Zorb32 --print-data OUT.pdf FILE [--page a4|letter] [--landscape]
// FILE is loaded as File > Open loads it (a graph file with its refits, or a data file into
// new series drawn with the default settings), the graph is drawn once as the graph window
// draws it, and OUT is written: a picture (.png .bmp .svg .pdf) or the graph file that Save
// Graph would write at that moment (.gra).  The print commands write the printed graph page
// or the data report as a PDF file instead.  Every message goes to standard error, after
// the program's name ("Zorb32: ").
// Exit codes: 0 done, 1 the file could not be loaded (unreadable, malformed, beyond the
// loading budget, or out of memory) or OUT not written, 2 a usage error.  A graph file that
// ends early is loaded as the program loads it, with its missing values read as 0: OUT is
// written from it, its warning goes to standard error and the exit code is 1.
// Every message names its files by their absolute paths.
// The drawing takes the screen class of a desktop screen (1600), whatever the off-screen
// platform reports, so that a graph file exported to a graph file keeps the settings a
// window on such a screen keeps.
#include "gui/Batch.h"

#include <QApplication>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "base/PathText.h"
#include "files/GraphFile.h"
#include "graph/Canvas.h"
#include "graph/GraphDraw.h"
#include "gui/CommandLine.h"
#include "gui/GraphExport.h"
#include "gui/Printing.h"
#include "qtplatform/QtPlatform.h"
#include "session/CoreWindows.h"
#include "session/Session.h"
#include "session/SessionFiles.h"

namespace {
constexpr int kDone = 0, kFailed = 1, kUsageError = 2;
constexpr int kMaxSide = 16384;
constexpr int32_t kBatchScreenClass = 1600;
// The drawing --export makes without --size: about what the graph window shows on such a
// desktop screen (1920 x 1080), where opening a graph file tiles the graph window beside
// its data window in the maximised frame: half the width, and the height less the title
// bar, panel, menu bar and tool bar and the two menu-bar heights the window's drawing
// leaves out.
constexpr int kDefaultExportWidth = 960, kDefaultExportHeight = 900;

int UsageError(const std::string& why) {
  std::fprintf(stderr, "Zorb32: %s\n%s", why.c_str(), UsageText());
  return kUsageError;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "640x480" -> 640, 480; false for anything else or a side outside 1..16384.
bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto side = [](const std::string& t, int& out) {
    if (t.empty() || t.size() > 5) return false;
    for (char c : t)
      if (c < '0' || c > '9') return false;
    out = std::stoi(t);
    return out >= 1 && out <= kMaxSide;
  };
  return side(text.substr(0, x), w) && side(text.substr(x + 1), h);
}

struct ExportArgs {
  std::string out, file;
  int width = kDefaultExportWidth, height = kDefaultExportHeight;
};

// args[0] is "--export".  Returns 0 when the arguments are complete, else the usage error.
int ParseExportArgs(const std::vector<std::string>& args, ExportArgs& a) {
  std::vector<std::string> plain;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--size") {
      if (i + 1 >= args.size()) return UsageError("--size needs a value such as 800x600");
      if (!ParseSize(args[++i], a.width, a.height)) return UsageError("bad size \"" + args[i] + "\"");
    } else if (arg.rfind("--size=", 0) == 0) {
      if (!ParseSize(arg.substr(7), a.width, a.height)) return UsageError("bad size \"" + arg.substr(7) + "\"");
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      return UsageError("unknown option " + arg);
    } else {
      plain.push_back(arg);
    }
  }
  if (plain.size() != 2) return UsageError("--export needs OUT and FILE");
  a.out = plain[0];
  a.file = plain[1];
  const std::string ext = LowerExtension(a.out);
  if (ext != ".png" && ext != ".bmp" && ext != ".svg" && ext != ".pdf" && ext != ".gra")
    return UsageError("OUT must end in .png, .bmp, .svg, .pdf or .gra: " + a.out);
  return kDone;
}

struct PrintArgs {
  std::string out, file;
  PdfPrintOptions options;
};

// args[0] is "--print-graph" or "--print-data".
int ParsePrintArgs(const std::vector<std::string>& args, PrintArgs& a) {
  std::vector<std::string> plain;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--landscape") {
      a.options.landscape = true;
    } else if (arg == "--page" || arg.rfind("--page=", 0) == 0) {
      std::string page;
      if (arg == "--page") {
        if (i + 1 >= args.size()) return UsageError("--page needs a4 or letter");
        page = args[++i];
      } else {
        page = arg.substr(7);
      }
      page = Lower(page);
      if (page != "a4" && page != "letter") return UsageError("bad page \"" + page + "\": a4 or letter");
      a.options.letter = page == "letter";
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      return UsageError("unknown option " + arg);
    } else {
      plain.push_back(arg);
    }
  }
  if (plain.size() != 2) return UsageError(args[0] + " needs OUT.pdf and FILE");
  a.out = plain[0];
  a.file = plain[1];
  if (LowerExtension(a.out) != ".pdf") return UsageError("OUT must end in .pdf: " + a.out);
  return kDone;
}

std::string Incompatible(const std::string& path) { return "The file " + path + " has an incompatible format."; }

// File > Open's choice by extension: its first four characters, any case.  cutShort is set
// for a graph file that loaded although it ends early, after its warning.
int LoadFile(Session& session, const std::string& path, bool& cutShort) {
  const std::string kind = LowerExtension(path).substr(0, 4);
  if (kind == ".gra") {
    const GraphLoadResult load = ReadGraphFile(session, path);
    if (!load) return kFailed;
    if (!load.warning.empty()) {
      Plat().MessageBox(load.warning, MsgType::Warning, MbOK);
      cutShort = true;
    }
    return kDone;
  }
  if (kind == ".prn") {
    if (!OpenDataFile(session, path)) return kFailed;
    if (session.Doc.Series.empty()) {
      // Nothing in it is a series (no line holds an X and a Y).
      Plat().MessageBox(Incompatible(path), MsgType::Error, MbOK);
      return kFailed;
    }
    return kDone;
  }
  return UsageError("FILE must be a graph file (.gra) or a data file (.prn): " + path);
}

// The settings as the graph window of that size would have shown them.
void ShowOnce(Session& session, int width, int height) { session.PrepareDisplay(session.ScreenTarget(width, height)); }

int Export(Session& session, const ExportArgs& a) {
  bool cutShort = false;
  if (const int rc = LoadFile(session, a.file, cutShort); rc != kDone) return rc;
  if (LowerExtension(a.out) == ".gra") {
    ShowOnce(session, a.width, a.height);
    // A failed write has shown its message, naming the file.
    if (!WriteGraphFile(session, a.out)) return kFailed;
    return cutShort ? kFailed : kDone;
  }
  std::string error;
  if (!ExportGraph(session, a.out, a.width, a.height, error)) {
    std::fprintf(stderr, "Zorb32: %s\n", error.c_str());
    return kFailed;
  }
  return cutShort ? kFailed : kDone;
}
// The printed page(s) of the graph as a graph window of the default size would have shown it.
int Print(Session& session, const PrintArgs& a, bool report) {
  bool cutShort = false;
  if (const int rc = LoadFile(session, a.file, cutShort); rc != kDone) return rc;
  ShowOnce(session, 350, 300);
  std::string error;
  if (!PrintToPdf(session, a.out, report, a.options, error)) {
    std::fprintf(stderr, "Zorb32: %s\n", error.c_str());
    return kFailed;
  }
  return cutShort ? kFailed : kDone;
}
}  // namespace

int RunBatchCommand(const std::vector<std::string>& qtOptions, const std::vector<std::string>& command) {
  const bool print = command[0] == "--print-graph" || command[0] == "--print-data";
  ExportArgs args;
  PrintArgs printArgs;
  if (const int rc = print ? ParsePrintArgs(command, printArgs) : ParseExportArgs(command, args); rc != kDone)
    return rc;
  // The files as every message names them.
  for (std::string* p : {&args.out, &args.file, &printArgs.out, &printArgs.file}) *p = AbsolutePath(*p);

  // Off-screen, whatever platform was asked for, and Qt's own warnings marked as the
  // program's like every other message.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    std::fprintf(stderr, "Zorb32: %s\n", qPrintable(text));
  });
  std::vector<std::string> qtArgs = {"Zorb32"};
  for (size_t i = 0; i < qtOptions.size(); ++i) {
    if (qtOptions[i] == "-platform")
      ++i;
    else
      qtArgs.push_back(qtOptions[i]);
  }
  std::vector<char*> qtArgv;
  for (std::string& a : qtArgs) qtArgv.push_back(a.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(qtArgs.size());
  QApplication app(qtArgc, qtArgv.data());
  std::setlocale(LC_NUMERIC, "C");

  StderrPlatform platform;
  SetPlatform(&platform);
  // A command runs in a session of its own, with windowless data windows.
  Session session;
  int rc;
  {
    CoreWindows windows;
    windows.Install(session);
    session.View.ScreenClass = kBatchScreenClass;
    try {
      rc = print ? Print(session, printArgs, command[0] == "--print-data") : Export(session, args);
    } catch (const std::bad_alloc&) {
      std::fprintf(stderr, "Zorb32: Not enough memory to write %s.\n", (print ? printArgs.out : args.out).c_str());
      rc = kFailed;
    }
    windows.CloseAll();
  }
  SetPlatform(nullptr);
  return rc;
}
