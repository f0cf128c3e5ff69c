// End-to-end runs of the built program's batch export (no display needed).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "FileTestUtil.h"
#include "TestSupport.h"
#include "base/NumberText.h"
#include "files/GraphFile.h"
#include "session/SessionFiles.h"

extern char** environ;

namespace {
struct RunResult {
  int code = -1;
  std::string err, out;
};

// Starts Zorb32 with args on the off-screen platform, standard output and error going to
// files in dir; with addressSpace, the process may map at most that many bytes; in the
// directory cwd when one is given.
pid_t StartZorb32(const TempDir& dir, const std::vector<std::string>& args, rlim_t addressSpace = 0,
                  const std::string& cwd = "") {
  std::vector<std::string> all = {ZORB32_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.push_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string errPath = dir.File("stderr.txt"), outPath = dir.File("stdout.txt");
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
    if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(126);
    if (addressSpace > 0) {
      const rlimit limit{addressSpace, addressSpace};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
    }
    ::execve(ZORB32_PATH, argv.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// Whether the process has ended within the time given (then its exit code is in code).
bool EndsWithin(pid_t pid, std::chrono::milliseconds limit, int& code) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      code = ExitCode(status);
      return true;
    }
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void Kill(pid_t pid) {
  ::kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Runs Zorb32 with args to its end; a run that does not end (a window that opened) is
// stopped after two minutes with code -1.
RunResult Zorb32(const TempDir& dir, const std::vector<std::string>& args, rlim_t addressSpace = 0,
                 const std::string& cwd = "") {
  RunResult r;
  const pid_t pid = StartZorb32(dir, args, addressSpace, cwd);
  if (pid > 0 && !EndsWithin(pid, std::chrono::minutes(2), r.code)) {
    Kill(pid);
    r.code = -1;
  }
  r.err = ReadAll(dir.File("stderr.txt"));
  r.out = ReadAll(dir.File("stdout.txt"));
  return r;
}

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The text of a PDF file, as pdftotext reads it.
std::string PdfText(const std::string& path) {
  std::string out;
  if (FILE* p = ::popen(("pdftotext '" + path + "' - 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// Every line of a batch command's messages begins with the program's name.
void ExpectProgramsMessages(const std::string& err) {
  size_t at = 0;
  while (at < err.size()) {
    const size_t end = err.find('\n', at);
    const std::string line = err.substr(at, end - at);
    EXPECT_EQ(line.rfind("Zorb32: ", 0), 0u) << line;
    if (end == std::string::npos) break;
    at = end + 1;
  }
}

// A graph file with a fitted series whose stored coefficients are stale, and a logarithmic
// X axis whose bounds the drawing rounds to whole decades.
std::string FittedLogGraph(const std::string& dir) {
  App().Doc.Series.ForceNextNumber(2);
  SeriesRecord& s = *App().NewDataWindow(3);
  const char* xy[3][2] = {{"3", "7"}, {"10", "21"}, {"70", "141"}};
  for (int r = 0; r < 3; ++r) {
    s.SetCellText(1, r + 1, xy[r][0]);
    s.SetCellText(2, r + 1, xy[r][1]);
  }
  s.HasFit = true;
  s.Fit.FitType = FitType::Linear;
  s.Fit.A = 99;  // stale: the load refits
  GraphSettings& g = App().Doc.Graph;
  g.LogX = true;
  g.Min[Axis::X] = 3;
  g.Max[Axis::X] = 70;
  const std::string path = dir + "/fitted.gra";
  EXPECT_TRUE(WriteGraphFile(App(), path));
  ResetTestState();
  return path;
}
// A file the export refuses: exit code 1, the message on standard error, no output file.
struct RefusedFile {
  std::string file, message;
};
void ExpectRefused(const TempDir& dir, const std::string& out, const RefusedFile& c, const std::string& cwd = "") {
  SCOPED_TRACE(c.file);
  const RunResult r = Zorb32(dir, {"--export", out, c.file}, 0, cwd);
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(Contains(r.err, c.message)) << r.err;
  ExpectProgramsMessages(r.err);
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace

TEST(Batch, DataFileToSvgAtTheDefaultAndAGivenSize) {
  TempDir dir;
  const std::string prn = dir.File("small.prn"), svg = dir.File("out.svg");
  WriteAll(prn, "1 2 5\r\n2 4 3\r\n3 9 1\r\n");
  RunResult r = Zorb32(dir, {"--export", svg, prn});
  ASSERT_EQ(r.code, 0) << r.err;
  std::string out = ReadAll(svg);
  EXPECT_TRUE(Contains(out, "<svg")) << out.substr(0, 200);
  // The graph window's drawing on a desktop screen, not a postage stamp.
  EXPECT_TRUE(Contains(out, "viewBox=\"0 0 960 900\""));
  r = Zorb32(dir, {"--export", svg, prn, "--size", "640x480"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Contains(ReadAll(svg), "viewBox=\"0 0 640 480\""));
}

TEST(Batch, PngHasTheRequestedSize) {
  TempDir dir;
  const std::string prn = dir.File("small.prn"), png = dir.File("out.PNG");
  WriteAll(prn, "1 2\n2 4\n");
  const RunResult r = Zorb32(dir, {"--export", png, prn, "--size=40x30"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string out = ReadAll(png);
  ASSERT_GE(out.size(), 24u);
  EXPECT_EQ(out.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(out[at]) << 24) | (static_cast<unsigned char>(out[at + 1]) << 16) |
           (static_cast<unsigned char>(out[at + 2]) << 8) | static_cast<unsigned char>(out[at + 3]);
  };
  EXPECT_EQ(be32(16), 40);
  EXPECT_EQ(be32(20), 30);
}

TEST(Batch, GraphFileOutIsWhatSaveGraphWritesAfterLoadRefitAndDrawing) {
  TempDir dir;
  const std::string in = FittedLogGraph(dir.Path().string()), out = dir.File("out.gra");
  const RunResult r = Zorb32(dir, {"--export", out, in});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.err.find("incompatible") == std::string::npos) << r.err;
  ASSERT_TRUE(ReadGraphFile(App(), out)) << TestPlatform().LastMessage();
  ASSERT_EQ(App().Doc.Series.size(), 1u);
  const SeriesRecord& s = *App().Doc.Series[0];
  EXPECT_EQ(s.SeriesNumber, 2);
  // The refit replaced the stale coefficient (least squares through (3,7), (10,21), (70,141)).
  EXPECT_NEAR(static_cast<double>(s.Fit.A), 1.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(s.Fit.B), 2.0, 1e-12);
  // The drawing rounded the logarithmic X bounds to decades and left multi-scale.
  const GraphSettings& g = App().Doc.Graph;
  EXPECT_EQ(g.Min[Axis::X], 1);
  EXPECT_EQ(g.Max[Axis::X], 100);
  EXPECT_FALSE(g.MultiScale[Axis::X]);
}

// Exporting a graph file to a graph file keeps every value: the series come out with the
// file's fifteen digits, not their display texts.
TEST(Batch, GraphFileToGraphFileKeepsEveryValue) {
  TempDir dir;
  const long double values[] = {9.87654321098765E+20L, 3.33333333333333E-9L,    2.00001500001875E+9L,
                                -1234.5678901L,        1.23456789012345E+4930L, 2.0E-9L * 1.00000000000001L};
  SeriesRecord& s = *App().NewDataWindow(6);
  for (int r = 1; r <= 6; ++r) {
    s.SetCellValue(1, r, values[r - 1]);
    s.SetCellValue(2, r, -values[6 - r]);
  }
  const std::string in = dir.File("in.gra"), out = dir.File("out.gra");
  ASSERT_TRUE(WriteGraphFile(App(), in));
  std::string rows;
  for (int r = 1; r <= 6; ++r) rows += FormatReal23(values[r - 1]) + " " + FormatReal23(-values[6 - r]) + "\r\n";
  ASSERT_NE(ReadAll(in).find(rows), std::string::npos);
  const RunResult run = Zorb32(dir, {"--export", out, in});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(ReadAll(out).find(rows), std::string::npos);
}

TEST(Batch, BadFilesFailWithTheMessageOnStandardError) {
  TempDir dir;
  const std::string bad = dir.File("bad.gra"), empty = dir.File("empty.prn"), out = dir.File("out.svg");
  WriteAll(bad, "1\r\n2147483647\r\n1\r\n");
  WriteAll(empty, "1\r\n2\r\n");
  const RefusedFile cases[] = {
      {bad, "The file " + bad + " has an incompatible format."},
      {dir.File("none.gra"), "The file " + dir.File("none.gra") + " cannot be read: No such file or directory."},
      {dir.File("none.prn"), "The file " + dir.File("none.prn") + " cannot be read: No such file or directory."},
      {empty, "The file " + empty + " has an incompatible format."},
  };
  for (const RefusedFile& c : cases) ExpectRefused(dir, out, c);
}

// A graph file that ends early is drawn from what it holds, with its warning on standard
// error and exit code 1.  Files given by relative paths are named by their absolute ones.
TEST(Batch, ShortGraphFileIsWrittenWithItsWarningAndExitCodeOne) {
  TempDir dir;
  SeriesRecord& s = *App().NewDataWindow(2);
  s.SetCellText(1, 1, "1");
  s.SetCellText(2, 1, "2");
  s.SetCellText(1, 2, "3");
  s.SetCellText(2, 2, "5");
  const std::string whole = dir.File("whole.gra");
  ASSERT_TRUE(WriteGraphFile(App(), whole));
  const std::string text = ReadAll(whole);
  // Keep the series count, the block of 17 + 2 lines and the first line of the settings.
  size_t cut = 0;
  for (int line = 0; line < 21; ++line) cut = text.find("\r\n", cut) + 2;
  WriteAll(dir.File("short.gra"), text.substr(0, cut));
  const std::string cwd = dir.Path().string();
  RunResult r = Zorb32(dir, {"--export", "out.svg", "short.gra"}, 0, cwd);
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(
      Contains(r.err, "The file " + dir.File("short.gra") + " ends early: the values missing from it were read as 0."))
      << r.err;
  ExpectProgramsMessages(r.err);
  EXPECT_TRUE(Contains(ReadAll(dir.File("out.svg")), "<svg"));
  r = Zorb32(dir, {"--print-data", "out.pdf", "short.gra"}, 0, cwd);
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(Contains(r.err, "ends early")) << r.err;
  EXPECT_EQ(ReadAll(dir.File("out.pdf")).substr(0, 5), "%PDF-");
  r = Zorb32(dir, {"--export", "out.svg", "whole.gra"}, 0, cwd);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(Contains(r.err, "ends early")) << r.err;

  WriteAll(dir.File("empty.prn"), "1\r\n2\r\n");
  ExpectRefused(dir, dir.File("none.svg"),
                {"empty.prn", "The file " + dir.File("empty.prn") + " has an incompatible format."}, cwd);
  ExpectRefused(dir, dir.File("none.svg"), {"nothing.gra", "The file " + dir.File("nothing.gra") + " cannot be read"},
                cwd);
}

TEST(Batch, UnwritableOutputFailsNamingTheFile) {
  TempDir dir;
  const std::string prn = dir.File("d.prn");
  WriteAll(prn, "1 2\r\n2 3\r\n");
  for (const char* name : {"out.gra", "out.svg"}) {
    SCOPED_TRACE(name);
    const std::string out = dir.File(std::string("missing/") + name);
    const RunResult r = Zorb32(dir, {"--export", out, prn});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Contains(r.err, out)) << r.err;
    EXPECT_TRUE(Contains(r.err, std::strerror(ENOENT))) << r.err;
  }
}

TEST(Batch, UsageErrorsExitWithTwo) {
  TempDir dir;
  const std::string prn = dir.File("d.prn");
  WriteAll(prn, "1 2\r\n");
  const std::vector<std::vector<std::string>> cases = {
      {"--export"},
      {"--export", dir.File("o.svg")},
      {"--export", dir.File("o.txt"), prn},
      {"--export", dir.File("o.svg"), prn, "--size", "0x10"},
      {"--export", dir.File("o.svg"), prn, "--size", "100"},
      {"--export", dir.File("o.svg"), prn, "--size"},
      {"--export", dir.File("o.svg"), prn, "--colour"},
      {"--export", dir.File("o.svg"), dir.File("d.txt")},
      {"--frobnicate"},
      {"--print-graph", dir.File("o.png"), prn},
      {"--print-data", dir.File("o.pdf"), prn, "--page", "a5"},
      {"--print-data", dir.File("o.pdf")},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    const RunResult r = Zorb32(dir, args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind("Zorb32: ", 0), 0u) << r.err;
    EXPECT_TRUE(Contains(r.err, "Usage: Zorb32 [FILE]\n       Zorb32 --export OUT FILE [--size WxH]")) << r.err;
  }
}

TEST(Batch, VersionHelpAndUnknownOptionsAnswerWithoutAWindow) {
  TempDir dir;
  RunResult r = Zorb32(dir, {"--version"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "Zorb32 " ZORBEL_VERSION "\n");
  EXPECT_EQ(r.err, "");
  for (const char* help : {"-h", "--help"}) {
    SCOPED_TRACE(help);
    r = Zorb32(dir, {help});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("Usage: Zorb32 [FILE]\n       Zorb32 --export OUT FILE", 0), 0u) << r.out;
  }
  const std::vector<std::vector<std::string>> unknown = {{"-x"}, {"--frobnicate"}, {dir.File("g.gra"), "--colour"}};
  for (const auto& args : unknown) {
    SCOPED_TRACE(args.back());
    r = Zorb32(dir, args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind("Zorb32: unknown option " + args.back() + "\nUsage: Zorb32 [FILE]", 0), 0u) << r.err;
  }
}

// Qt's own options, in either spelling, go to Qt: the command is what they leave, and
// without one the window opens (and stays open until it is closed).
TEST(Batch, QtOptionsAreQtsAndTheCommandIsWhatTheyLeave) {
  TempDir dir;
  const std::string prn = dir.File("d.prn"), pdf = dir.File("g.pdf");
  WriteAll(prn, "1 2\r\n2 3\r\n");
  RunResult r = Zorb32(dir, {"--style", "Fusion", "--version"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Zorb32 " ZORBEL_VERSION "\n");
  r = Zorb32(dir, {"--reverse", "--print-graph", pdf, "--style=Fusion", prn, "--platform", "xcb"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadAll(pdf).substr(0, 5), "%PDF-");

  const std::vector<std::vector<std::string>> windows = {
      {"--style", "Fusion"}, {"--style=Fusion"}, {"--reverse"}, {"-platform", "offscreen", dir.File("none.gra")}};
  std::vector<pid_t> pids;
  for (const auto& args : windows) pids.push_back(StartZorb32(dir, args));
  for (size_t i = 0; i < pids.size(); ++i) {
    SCOPED_TRACE(windows[i][0]);
    ASSERT_GT(pids[i], 0);
    int code = 0;
    EXPECT_FALSE(EndsWithin(pids[i], std::chrono::milliseconds(i == 0 ? 1500 : 1), code)) << "ended with " << code;
  }
  for (pid_t pid : pids) Kill(pid);
}

TEST(Batch, PrintCommandsWriteThePrintedPages) {
  TempDir dir;
  const std::string prn = dir.File("d.prn"), graph = dir.File("g.pdf"), report = dir.File("r.pdf");
  WriteAll(prn, "1 2 5\r\n2 4 3\r\n3 9 1\r\n");
  RunResult r = Zorb32(dir, {"--print-graph", graph, prn, "--page", "letter", "--landscape"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadAll(graph).substr(0, 5), "%PDF-");
  r = Zorb32(dir, {"--print-data", report, prn});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadAll(report).substr(0, 5), "%PDF-");
  // The same loading messages and exit codes as --export.
  WriteAll(dir.File("bad.gra"), "not a graph");
  r = Zorb32(dir, {"--print-data", report, dir.File("bad.gra")});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(Contains(r.err, "has an incompatible format.")) << r.err;
  r = Zorb32(dir, {"--print-graph", dir.File("missing/g.pdf"), prn});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(Contains(r.err, dir.File("missing/g.pdf"))) << r.err;
}

TEST(Batch, FilesBeyondTheBudgetOrNotRegularFailAtOnce) {
  TempDir dir;
  const std::string blank = dir.File("blank.prn"), fifo = dir.File("pipe.gra"), out = dir.File("out.svg");
  std::string text;
  for (int i = 1; i <= 21; ++i) text += std::to_string(i) + " ";
  WriteAll(blank, text + std::string(1000000, '\n'));
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const RefusedFile cases[] = {{blank, "The file " + blank + " is too large to load"},
                               {fifo, "The file " + fifo + " cannot be read: Not a regular file."}};
  for (const RefusedFile& c : cases) ExpectRefused(dir, out, c);
}

TEST(Batch, ControlCharactersInTitlesNeverReachTheSvg) {
  TempDir dir;
  SeriesRecord& s = *App().NewDataWindow(2);
  s.SetCellText(1, 1, "1");
  s.SetCellText(2, 1, "2");
  s.SetCellText(1, 2, "3");
  s.SetCellText(2, 2, "5");
  s.SeriesTitle = "legend\x01 entry";
  GraphSettings& g = App().Doc.Graph;
  g.MainTitle[0] = "Main\x02\x1f title\x08";
  g.XTitle[0] = "\x0bX axis";
  g.YLTitle = "left\x1b";
  g.FloatTitle[0] = "float\x0c";
  g.FloatX[0] = 2;
  g.FloatY[0] = 3;
  const std::string in = dir.File("titles.gra"), out = dir.File("out.svg");
  ASSERT_TRUE(WriteGraphFile(App(), in));
  const RunResult r = Zorb32(dir, {"--export", out, in});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string svg = ReadAll(out);
  EXPECT_TRUE(Contains(svg, "Main title")) << "the title is drawn without its control characters";
  for (char c : svg) {
    const unsigned char u = static_cast<unsigned char>(c);
    ASSERT_FALSE(u < 0x20 && c != '\t' && c != '\n' && c != '\r') << "control byte " << int(u) << " in the SVG";
  }
  if (::access("/usr/bin/xmllint", X_OK) == 0) {
    EXPECT_EQ(std::system(("/usr/bin/xmllint --noout '" + out + "'").c_str()), 0);
  }
}

TEST(Batch, ExportCountsAsADesktopScreen) {
  // Exponent labels on the X axis keep 20 ticks on a desktop screen; only screens narrower
  // than 900 pixels cut them to 10.
  TempDir dir;
  SeriesRecord& s = *App().NewDataWindow(2);
  s.SetCellText(1, 1, "0");
  s.SetCellText(2, 1, "1");
  s.SetCellText(1, 2, "1E12");
  s.SetCellText(2, 2, "2");
  GraphSettings& g = App().Doc.Graph;
  g.MultiScale[Axis::X] = false;
  g.Min[Axis::X] = 0;
  g.Max[Axis::X] = 1.0E12L;
  g.TickCount[Axis::X] = 20;
  const std::string in = dir.File("ticks.gra"), out = dir.File("out.gra");
  ASSERT_TRUE(WriteGraphFile(App(), in));
  ResetTestState();
  const RunResult r = Zorb32(dir, {"--export", out, in});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_TRUE(ReadGraphFile(App(), out)) << TestPlatform().LastMessage();
  EXPECT_EQ(App().Doc.Graph.TickCount[Axis::X], 20);
  EXPECT_EQ(App().Doc.Graph.Max[Axis::X], 1.0E12L);
}

// The print commands write their PDF as every other writer does: an output that is a loop of
// symbolic links or a pipe nobody reads is refused with the message and exit code of
// --export, and an existing file keeps its owner.
TEST(Batch, PrintingWritesItsPdfAsTheExportsDo) {
  TempDir dir;
  const std::string prn = dir.File("d.prn"), loop = dir.File("loop.pdf"), fifo = dir.File("fifo.pdf");
  WriteAll(prn, "1 2\r\n2 3\r\n");
  ASSERT_EQ(::symlink("loop.pdf", loop.c_str()), 0);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  struct Refused {
    std::string out;
    int err;
  };
  for (const Refused& c : {Refused{loop, ELOOP}, Refused{fifo, ENXIO}}) {
    for (const char* command : {"--export", "--print-graph", "--print-data"}) {
      SCOPED_TRACE(c.out + " " + command);
      const RunResult r = Zorb32(dir, {command, c.out, prn});
      EXPECT_EQ(r.code, 1);
      EXPECT_TRUE(Contains(r.err, "Zorb32: Cannot write " + c.out + ": " + std::strerror(c.err))) << r.err;
      struct stat st {};
      ASSERT_EQ(::lstat(c.out.c_str(), &st), 0);
      EXPECT_FALSE(S_ISREG(st.st_mode));
    }
  }
  // Root replacing another user's file gives the new one to that user.
  if (::geteuid() != 0) GTEST_SKIP() << "changing a file's owner needs root";
  const std::string owned = dir.File("owned.pdf");
  for (const char* command : {"--export", "--print-graph", "--print-data"}) {
    SCOPED_TRACE(command);
    WriteAll(owned, "old");
    ASSERT_EQ(::chown(owned.c_str(), 4242, 4343), 0);
    const RunResult r = Zorb32(dir, {command, owned, prn});
    EXPECT_EQ(r.code, 0) << r.err;
    struct stat st {};
    ASSERT_EQ(::stat(owned.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
    EXPECT_EQ(ReadAll(owned).substr(0, 5), "%PDF-");
  }
}

// Memory that runs out while the PDF is made (in Qt's writer, at the end of the page, or when
// a page's stream cannot be compressed) ends the command with the message and exit code of a
// load that runs out, and no file; never with an abort or a PDF without its content.  The
// limits step over the range in which this machine's runs fail at one place or another; a
// run given enough memory makes the whole PDF.
TEST(Batch, RunningOutOfMemoryWhilePrintingIsReported) {
#if defined(__SANITIZE_ADDRESS__)  // gcc
  constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)  // clang
  constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
  constexpr bool kAddressSanitizer = false;
#endif
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than the limits allow";
  TempDir dir;
  const std::string prn = dir.File("d.prn"), lineEnds = dir.File("ends.prn"), pdf = dir.File("o.pdf");
  WriteAll(prn, "1 2\r\n2 3\r\n");
  WriteAll(lineEnds, "1 2" + std::string(1000000, '\n'));
  struct Run {
    std::string command, file;
    rlim_t megabytes;
  };
  std::vector<Run> runs;
  for (rlim_t mb = 80; mb <= 120; mb += 10)
    for (const char* command : {"--print-data", "--print-graph", "--export"}) runs.push_back({command, prn, mb});
  for (const char* command : {"--print-data", "--print-graph"}) runs.push_back({command, lineEnds, 200});
  int failed = 0;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.command + " " + run.file + " in " + std::to_string(run.megabytes) + " MB");
    std::filesystem::remove(pdf);
    const RunResult r = Zorb32(dir, {run.command, pdf, run.file}, run.megabytes << 20);
    if (r.code == 127 && Contains(r.err, "error while loading shared libraries")) continue;
    ASSERT_TRUE(r.code == 0 || r.code == 1) << r.code << "\n" << r.err;
    if (r.code == 1) {
      ++failed;
      EXPECT_TRUE(Contains(r.err, "Zorb32: Not enough memory")) << r.err;
      EXPECT_FALSE(std::filesystem::exists(pdf));
    } else if (run.command == "--print-data") {
      EXPECT_TRUE(Contains(PdfText(pdf), "Series #1")) << "the report's text is in the PDF";
    } else {
      EXPECT_EQ(ReadAll(pdf).substr(0, 5), "%PDF-");
    }
  }
  EXPECT_GT(failed, 0) << "no run was short of memory: the limits need lowering";
}
