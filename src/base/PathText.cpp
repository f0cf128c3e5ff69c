/*
 * Takes a file path apart by its text alone and turns it into an absolute path. WithoutExtension
 * and LowerExtension both use ExtensionStart, which counts the last point only when it comes after
 * the last "/". AbsolutePath puts the working directory before a relative path, then rebuilds the
 * text part by part, dropping empty parts and "." parts.
 */
#include "base/PathText.h"

#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <vector>

namespace {
// Where the extension starts, or npos.
size_t ExtensionStart(std::string_view path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A point before the last slash is in a folder's name: "v1.2/plot" has its point at 2 and its
  // slash at 4, so it has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string_view::npos;
  return dot;
}
}  // namespace

std::string FileNamePart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FolderPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string WithoutExtension(std::string_view path) {
  const size_t dot = ExtensionStart(path);
  return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string LowerExtension(std::string_view path) {
  const size_t dot = ExtensionStart(path);
  if (dot == std::string_view::npos) return std::string();
  std::string ext(path.substr(dot));
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return path;
  std::string joined;
  if (path[0] != '/') {
    std::vector<char> buf(4096);
    // getcwd fails with ERANGE while the buffer is too short, and each retry doubles the buffer;
    // any other error keeps the path as it was given.
    while (!::getcwd(buf.data(), buf.size())) {
      if (errno != ERANGE) return path;  // no working directory to resolve against
      buf.resize(buf.size() * 2);
    }
    joined = buf.data();
    joined += '/';
  }
  joined += path;
  std::string out;
  out.reserve(joined.size());
  size_t i = 0;
  while (i < joined.size()) {
    size_t end = joined.find('/', i);
    if (end == std::string::npos) end = joined.size();
    const std::string_view part(joined.data() + i, end - i);
    // "/cwd/files/./a.gra" splits into "", "cwd", "files", ".", "a.gra"; the empty part and the
    // "." part are left out, and so is a trailing "/".
    if (!part.empty() && part != ".") {
      out += '/';
      out += part;
    }
    i = end + 1;
  }
  // The output is empty only when the path is nothing but slashes and "." parts.
  return out.empty() ? std::string("/") : out;
}
