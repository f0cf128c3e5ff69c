/*
 * Separates Qt's options from the program's own arguments, then lets the first remaining argument
 * choose the kind of run. Each Qt option, spelt with one dash or two and with its value after "="
 * or as the next argument, is rewritten into the one-dash, separate-value form QApplication reads.
 * Anything else goes to rest in its original order. Batch commands take all of rest unchecked,
 * while a window run accepts only plain file names.
 */
#include "gui/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
// The options QApplication takes out of the command line (those of the X11 platform among
// them), without their dash; the first group takes a value.
constexpr std::array<std::string_view, 16> kQtValueOptions = {
    "style",           "stylesheet",   "platform",    "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowtitle", "qwindowicon", "geometry",           "title",         "icon",
    "display",         "name",         "session",     "fontengine"};
// These take no value, so they match only when written without "=" (for example "--sync=1" falls
// to rest).
constexpr std::array<std::string_view, 6> kQtFlags = {"reverse", "widgetcount", "nograb",
                                                      "dograb",  "sync",        "testability"};

bool Among(std::string_view name, const auto& list) { return std::find(list.begin(), list.end(), name) != list.end(); }

// A lone "-" is too short to count, so it is treated as a plain argument and can be the file.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  std::vector<std::string> rest;
  bool optionsEnded = false;
  // Starts at 1 to skip argv[0], the program itself.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || !IsOption(arg)) {
      rest.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      // "--" stays in rest so that the file loop below can take the argument after it.
      rest.push_back(arg);
      continue;
    }
    // "-style", "--style", "-style=Fusion" and "--style=Fusion" are the same option.
    std::string_view name(arg);
    name.remove_prefix(arg[1] == '-' ? 2 : 1);
    const size_t eq = name.find('=');
    const std::string_view key = name.substr(0, eq);
    // Any option whose name begins "qmljsdebugger" is kept whole, but only with "=":
    // "--qmljsdebugger=port:1234" becomes "-qmljsdebugger=port:1234".
    if (key.rfind("qmljsdebugger", 0) == 0 && eq != std::string_view::npos) {
      cl.qtOptions.push_back("-" + std::string(name));
    } else if (Among(key, kQtValueOptions)) {
      cl.qtOptions.push_back("-" + std::string(key));
      if (eq != std::string_view::npos) {
        cl.qtOptions.emplace_back(name.substr(eq + 1));
      } else if (i + 1 < args.size()) {
        // Consumes the next argument even if it starts with a dash: "-style -reverse" gives the
        // style "-reverse".
        cl.qtOptions.push_back(args[++i]);
      } else {
        // A value option given last, such as a trailing "-platform", has nothing to take.
        cl.kind = CommandLine::Kind::UsageError;
        cl.error = arg + " needs a value";
        return cl;
      }
    } else if (eq == std::string_view::npos && Among(key, kQtFlags)) {
      cl.qtOptions.push_back("-" + std::string(key));
    } else {
      rest.push_back(arg);
    }
  }

  if (rest.empty()) return cl;
  const std::string& first = rest[0];
  if (first == "--export" || first == "--print-graph" || first == "--print-data") {
    cl.kind = CommandLine::Kind::Batch;
    cl.command = rest;
    return cl;
  }
  if (first == "--version") {
    cl.kind = CommandLine::Kind::Version;
    return cl;
  }
  if (first == "-h" || first == "--help") {
    cl.kind = CommandLine::Kind::Help;
    return cl;
  }
  // The file for the window, and no option after it either: an option the program does not
  // know never starts the window silently.
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == "--") {
      if (cl.file.empty() && i + 1 < rest.size()) cl.file = rest[i + 1];
      break;
    }
    if (IsOption(rest[i])) {
      cl.kind = CommandLine::Kind::UsageError;
      cl.error = "unknown option " + rest[i];
      // An error result never carries a file, even if one came before the option.
      cl.file.clear();
      return cl;
    }
    if (cl.file.empty()) cl.file = rest[i];
  }
  return cl;
}

const char* UsageText() {
  return "Usage: Zorb32 [FILE]\n"
         "       Zorb32 --export OUT FILE [--size WxH]\n"
         "       Zorb32 --print-graph OUT.pdf FILE [--page a4|letter] [--landscape]\n"
         "       Zorb32 --print-data OUT.pdf FILE [--page a4|letter] [--landscape]\n"
         "       Zorb32 --version | -h | --help\n"
         "  Without a command the window opens, and in it the graph file FILE when it exists.\n"
         "  The commands need no window:\n"
         "  FILE  a graph file (.gra) or a data file (.prn)\n"
         "  OUT   the picture (.png, .bmp, .svg, .pdf) or the graph file (.gra) to write\n"
         "  WxH   the size of the drawing in pixels, 1..16384 each (default 960x900)\n"
         "  --print-graph and --print-data write the printed page(s), A4 portrait by default\n"
         "  Qt's own options (-style NAME, -platform NAME, -reverse, ...) are taken as well.\n";
}

std::string VersionText() { return std::string("Zorb32 ") + ZORBEL_VERSION; }
