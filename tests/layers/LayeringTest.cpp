// The source folders are layers: a folder may include only its own headers and those of the
// layers below it, so there is no include cycle between folders; and no code reaches the
// session or a window through a global accessor (each is handed what it works on).  A
// layer's tests reach no header of a layer above it, through their fixtures neither.  Only
// the command layer and those above it talk to the desktop through the platform accessor,
// and the test doubles of the platform live in tests/, not in the program.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What each folder of src/ builds on, directly.  A folder may include its own headers and
// those of every folder it builds on, directly or through another; main.cpp, on top of
// everything, may include any.  The same graph is the libraries' links, so the build refuses
// what this test refuses; the test also says which line broke the rule.
const std::map<std::string, std::vector<std::string>> kBuildsOn = {
    {"base", {}},
    {"fit", {"base"}},
    {"series", {"fit"}},
    {"calc", {"base"}},
    {"axes", {"series"}},
    {"graph", {"axes"}},
    {"operations", {"axes"}},
    {"files", {"axes"}},
    {"session", {"files", "graph", "operations"}},
    {"qtplatform", {"base"}},
    {"gui", {"session", "calc", "qtplatform"}},
    {"installer", {"base", "qtplatform"}},
};

bool IsFolder(const std::string& folder) { return kBuildsOn.count(folder) != 0; }

// Whether code in folder `from` may include a header of folder `to`.
bool MayInclude(const std::string& from, const std::string& to) {
  if (from == to) return true;
  const auto it = kBuildsOn.find(from);
  if (it == kBuildsOn.end()) return false;
  for (const std::string& lower : it->second)
    if (MayInclude(lower, to)) return true;
  return false;
}

struct Include {
  std::string file;  // the including file, relative to src/
  std::string target;
  int line;
};

// The file named by a line `#include "file"`, or "" for any other line.
std::string QuotedInclude(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return "";
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
  const size_t open = line.find_first_not_of(" \t", i + 7);
  if (open == std::string::npos || line[open] != '"') return "";
  const size_t close = line.find('"', open + 1);
  return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

// Whether code (a line without its comment) calls one of the functions named, without
// arguments: "Plat()", "Plat ( )", not "SetPlat()" or "Plat(x)".
bool CallsWithoutArguments(const std::string& code, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const std::string n = name;
    for (size_t at = code.find(n); at != std::string::npos; at = code.find(n, at + 1)) {
      const bool wordStart =
          at == 0 || !(std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_');
      size_t k = at + n.size();
      while (k < code.size() && code[k] == ' ') ++k;
      if (!wordStart || k >= code.size() || code[k] != '(') continue;
      ++k;
      while (k < code.size() && code[k] == ' ') ++k;
      if (k < code.size() && code[k] == ')') return true;
    }
  }
  return false;
}

std::vector<Include> IncludesUnder(const fs::path& src) {
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp" && ext != ".in") continue;
    std::ifstream in(entry.path());
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
      ++line;
      const std::string target = QuotedInclude(text);
      if (!target.empty()) found.push_back({fs::relative(entry.path(), src).generic_string(), target, line});
    }
  }
  return found;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

TEST(Layering, FoldersIncludeOnlyTheirOwnAndLowerLayers) {
  const fs::path src = fs::path(ZORBEL_SOURCE_DIR) / "src";
  std::vector<std::string> faults;
  for (const Include& inc : IncludesUnder(src)) {
    const std::string from = FolderOf(inc.file), to = FolderOf(inc.target);
    if (from.empty() || to.empty() || from == to) continue;  // main.cpp sits on top of everything
    if (!MayInclude(from, to)) faults.push_back(inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target);
  }
  std::string all;
  for (const auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " upward or sideways includes:" << all;
}

TEST(Layering, NoGlobalAccessor) {
  const fs::path src = fs::path(ZORBEL_SOURCE_DIR) / "src";
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    std::ifstream in(entry.path());
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
      ++line;
      const auto comment = text.find("//");
      const std::string code = comment == std::string::npos ? text : text.substr(0, comment);
      if (CallsWithoutArguments(code, {"App", "ResetApp", "Instance"}))
        faults.push_back(rel + ":" + std::to_string(line));
    }
  }
  std::string all;
  for (const auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " uses of a global accessor:" << all;
}

namespace {
// The src/ headers a file reaches through its quoted includes: directly, or through the
// fixture headers of tests/ it includes (found beside the file or in tests/ itself).
void ReachedSourceHeaders(const fs::path& file, const fs::path& testsRoot, std::set<fs::path>& seen,
                          std::vector<std::string>& reached) {
  if (!seen.insert(fs::weakly_canonical(file)).second) return;
  std::ifstream in(file);
  std::string text;
  while (std::getline(in, text)) {
    const std::string target = QuotedInclude(text);
    if (target.empty()) continue;
    if (!FolderOf(target).empty()) {
      reached.push_back(target);
      continue;
    }
    for (const fs::path& dir : {file.parent_path(), testsRoot}) {
      if (fs::exists(dir / target)) {
        ReachedSourceHeaders(dir / target, testsRoot, seen, reached);
        break;
      }
    }
  }
}
}  // namespace

TEST(Layering, TestsOfALayerReachNoLayerAboveIt) {
  const fs::path tests = fs::path(ZORBEL_SOURCE_DIR) / "tests";
  std::vector<std::string> faults;
  for (const auto& [layer, buildsOn] : kBuildsOn) {
    (void)buildsOn;
    if (!fs::is_directory(tests / layer)) continue;
    for (const auto& entry : fs::directory_iterator(tests / layer)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      std::set<fs::path> seen;
      std::vector<std::string> reached;
      ReachedSourceHeaders(entry.path(), tests, seen, reached);
      for (const std::string& target : reached) {
        const std::string to = FolderOf(target);
        if (IsFolder(to) && !MayInclude(layer, to))
          faults.push_back(fs::relative(entry.path(), tests).generic_string() + " reaches " + target);
      }
    }
  }
  std::string all;
  for (const auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " headers of a higher layer reached:" << all;
}

// The children of the main frame (data, text and graph windows, dialogs) tell it what
// happened through ChildHost or Qt signals; only the frame itself and the program's entry
// include its header, so no child can call back into it.
TEST(Layering, OnlyTheFrameAndTheEntryIncludeTheMainFrame) {
  const fs::path src = fs::path(ZORBEL_SOURCE_DIR) / "src";
  const std::set<std::string> allowed = {"main.cpp", "gui/MainFrame.cpp"};
  std::vector<std::string> faults;
  for (const Include& inc : IncludesUnder(src))
    if (inc.target == "gui/MainFrame.h" && !allowed.count(inc.file))
      faults.push_back(inc.file + ":" + std::to_string(inc.line));
  std::string all;
  for (const auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " includes of the main frame outside it:" << all;
}

namespace {
// The folders whose code may call the platform accessor Plat(): the command layer (session)
// and what stands above it.  The base defines the accessor; the layers below return or
// report what the user is to hear (base/Notice.h) and leave the showing to those above.
const std::set<std::string> kMayReachThePlatform = {"session", "qtplatform", "gui", "installer"};
}  // namespace

TEST(Layering, PlatformAccessorOnlyFromTheCommandLayerUp) {
  const fs::path src = fs::path(ZORBEL_SOURCE_DIR) / "src";
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    if (kMayReachThePlatform.count(FolderOf(rel)) != 0) continue;
    std::ifstream in(entry.path());
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
      ++line;
      const auto comment = text.find("//");
      const std::string code = comment == std::string::npos ? text : text.substr(0, comment);
      // The accessor's own declaration and definition are no calls.
      if (code.find("Platform& Plat()") != std::string::npos) continue;
      if (CallsWithoutArguments(code, {"Plat"})) faults.push_back(rel + ":" + std::to_string(line));
    }
  }
  std::string all;
  for (const auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " calls of Plat() below the command layer:" << all;
}

// A class of the program deriving from Platform is the desktop itself (qtplatform/) or the
// silent stand-in of the base; scripted and recording doubles (of the platform, a canvas or
// a print job) belong to tests/.
TEST(Layering, NoTestDoubleInTheProgram) {
  const fs::path src = fs::path(ZORBEL_SOURCE_DIR) / "src";
  const std::set<std::string> allowed = {"QtPlatform", "NullPlatform"};
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    const std::string name = entry.path().stem().string();
    for (const char* word : {"Scripted", "Recording", "Fake", "Mock", "Stub"})
      if (name.find(word) != std::string::npos) faults.push_back(rel + " is named as a test double");
    std::ifstream in(entry.path());
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
      ++line;
      for (const char* word : {"class Scripted", "class Recording"})
        if (text.find(word) != std::string::npos)
          faults.push_back(rel + ":" + std::to_string(line) + " defines a test double");
      const size_t base = text.find("public Platform");
      const size_t cls = text.find("class ");
      if (base == std::string::npos || cls == std::string::npos || cls > base) continue;
      const size_t nameStart = cls + 6;
      const size_t nameEnd = text.find_first_of(" :", nameStart);
      const std::string derived = text.substr(nameStart, nameEnd - nameStart);
      if (allowed.count(derived) == 0) faults.push_back(rel + ":" + std::to_string(line) + " defines " + derived);
    }
  }
  std::string all;
  for (const auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " test doubles in src/:" << all;
}
