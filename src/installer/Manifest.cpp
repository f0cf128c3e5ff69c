/*
 * Records what an installation wrote, each file with a fingerprint of its bytes, and turns the
 * records into tab-separated text and back. FingerprintOfFile streams a regular file through
 * Fingerprint in 64 KiB pieces. Manifest::Add keeps one record per kind and path, so a later
 * record replaces an earlier one in Merge and Parse. Text writes a header line and then one line
 * per record. Parse requires that header on the first line, checks every field, and merges into
 * out only after every line has passed.
 */
#include "installer/Manifest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "installer/FreedesktopShell.h"

void Fingerprint::Add(std::string_view bytes) {
  // Each byte is xored in before the multiply, so feeding the bytes piece by piece gives the same
  // value as feeding them all at once.
  for (unsigned char c : bytes) {
    h_ ^= c;
    h_ *= 1099511628211ull;
  }
}

uint64_t Fingerprint::Of(std::string_view bytes) {
  Fingerprint f;
  f.Add(bytes);
  return f.Value();
}

bool FingerprintOfFile(const std::string& path, uint64_t& out) {
  // O_NOFOLLOW makes the open fail on a symbolic link, so a link's target is never fingerprinted;
  // fstat on the open descriptor checks the very file that is then read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  Fingerprint f;
  char buf[65536];
  for (;;) {
    const ssize_t r = ::read(fd, buf, sizeof buf);
    // A read interrupted by a signal is retried and not counted as a failure.
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      ::close(fd);
      return false;
    }
    if (r == 0) break;
    f.Add(std::string_view(buf, static_cast<size_t>(r)));
  }
  ::close(fd);
  out = f.Value();
  return true;
}

void Manifest::Add(ManifestRecord r) {
  // The replaced record keeps its old position, so the written order is the order in which each
  // path first appeared.
  for (ManifestRecord& old : records_) {
    if (old.kind == r.kind && old.path == r.path) {
      old = std::move(r);
      return;
    }
  }
  records_.push_back(std::move(r));
}

void Manifest::Merge(const Manifest& other) {
  for (const ManifestRecord& r : other.records_) Add(r);
}

namespace {
const char* const kKindNames[] = {"file", "user-file", "folder", "default-app"};

// A backslash before t, n or r gives that control character, and before any other character gives
// the character itself: "a\\\\b" yields a single backslash. A lone backslash at the end is kept as
// it is.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// There is always at least one part, and empty fields are kept: "a\t\tb" splits into three parts
// and a trailing tab adds an empty last part.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (;;) {
    const size_t tab = line.find('\t', at);
    parts.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
    if (tab == std::string::npos) return parts;
    at = tab + 1;
  }
}
}  // namespace

std::string Manifest::Text() const {
  std::string t = "# What the Zorbel Graphics installer wrote; \"install --uninstall FOLDER\" removes it.\n";
  for (const ManifestRecord& r : records_) {
    char hex[17];
    // The fingerprint is always padded to 16 hex digits, which is the exact width Parse requires.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(r.fingerprint));
    // The kind is used as an index into kKindNames, so that table must follow the enum's order.
    t += std::string(kKindNames[static_cast<int>(r.kind)]) + "\t" + hex + "\t" + EscapeEntryValue(r.path);
    if (r.kind == ManifestRecord::Kind::DefaultApp) t += "\t" + EscapeEntryValue(r.line);
    t += "\n";
  }
  return t;
}

bool Manifest::Parse(const std::string& text, Manifest& out) {
  Manifest m;
  std::istringstream in(text);
  bool first = true;
  for (std::string line; std::getline(in, line); first = false) {
    // The header is tested only as a prefix (rfind at position 0), so whatever follows it on the
    // line is ignored.
    if (first && line.rfind("# What the Zorbel Graphics installer wrote", 0) != 0) return false;
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = SplitTabs(line);
    if (f.size() < 3) return false;
    ManifestRecord r;
    int kind = -1;
    for (int k = 0; k < 4; ++k)
      if (f[0] == kKindNames[k]) kind = k;
    if (kind < 0) return false;
    r.kind = static_cast<ManifestRecord::Kind>(kind);
    char* end = nullptr;
    r.fingerprint = std::strtoull(f[1].c_str(), &end, 16);
    // The field must be exactly 16 characters long and strtoull must consume all of it.
    if (f[1].size() != 16 || *end != '\0') return false;
    r.path = Unescape(f[2]);
    // Each path must be absolute.
    if (r.path.empty() || r.path[0] != '/') return false;
    if (r.kind == ManifestRecord::Kind::DefaultApp) {
      if (f.size() != 4) return false;
      r.line = Unescape(f[3]);
    } else if (f.size() != 3) {
      return false;
    }
    m.Add(std::move(r));
  }
  // first is still true only when the text held no line at all, so an empty text is not a
  // manifest.
  if (first) return false;
  // Merging only at this point means a text rejected on any line leaves out unchanged.
  out.Merge(m);
  return true;
}
