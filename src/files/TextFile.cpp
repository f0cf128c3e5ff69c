/*
 * Turns text files into editable UTF-8 and back. ReadTextFile loads a regular file's bytes under
 * the size cap. DecodeTextFile turns them into '\n'-separated UTF-8 and records the encoding and
 * line end it found. EncodeTextFile uses those two to write edited text back. Latin-1 bytes become
 * two-byte UTF-8 on the way in and one byte again on the way out.
 */
#include "files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/TextRules.h"

TextFileContent DecodeTextFile(const std::string& bytes) {
  TextFileContent out;
  const bool utf8 = IsValidUtf8(bytes);
  out.encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Latin1;
  const bool crlf = bytes.find("\r\n") != std::string::npos;
  const bool lf = bytes.find('\n') != std::string::npos;
  const bool cr = bytes.find('\r') != std::string::npos;
  // Any CR LF wins, then LF, then CR, and a file with no line end gets CR LF: "a\nb\r\nc" gives
  // "\r\n", and "a\rb" gives "\r".
  out.lineEnd = crlf || (!lf && !cr) ? "\r\n" : lf ? "\n" : "\r";
  std::string& t = out.text;
  // Each Latin-1 byte above 0x7F grows to two bytes; an eighth extra is only a first guess.
  t.reserve(bytes.size() + (utf8 ? 0 : bytes.size() / 8));
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r') {
      // A CR LF pair yields a single '\n', and a lone CR is a line end as well.
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      t.push_back('\n');
    } else if (utf8 || c < 0x80) {
      t.push_back(static_cast<char>(c));
    } else {
      // Latin-1 0xE9 becomes 0xC3 0xA9: 0xC0 | (0xE9 >> 6) and 0x80 | (0xE9 & 0x3F).
      t.push_back(static_cast<char>(0xC0 | (c >> 6)));
      t.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  // A single final line end is dropped, so "a\n" decodes as the one line "a"; EncodeTextFile
  // writes it back after the last line.
  if (!t.empty() && t.back() == '\n') t.pop_back();
  return out;
}

std::string EncodeTextFile(const std::string& text, TextEncoding& encoding, const std::string& lineEnd) {
  if (encoding == TextEncoding::Latin1) {
    // Only characters up to U+00FF have a Latin-1 byte.
    for (size_t i = 0; i < text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      // A lead byte other than 0xC2 or 0xC3 starts a character above U+00FF; continuation bytes
      // are skipped. One such character switches the whole file to UTF-8.
      if (c >= 0x80 && c != 0xC2 && c != 0xC3 && (c & 0xC0) != 0x80) {
        encoding = TextEncoding::Utf8;
        break;
      }
    }
  }
  std::string out;
  if (text.empty()) return out;
  out.reserve(text.size() + text.size() / 16 + lineEnd.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += lineEnd;
    } else if (encoding == TextEncoding::Latin1 && (c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
      // The reverse of decoding: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9.
      out.push_back(static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F)));
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  // Every line, the last included, ends with lineEnd, restoring the line end DecodeTextFile
  // removed.
  out += lineEnd;
  return out;
}

bool ReadTextFile(const std::string& path, std::string& bytes, std::string& message) {
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer before the check below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    message = "Cannot open file \"" + path + "\". " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Directories, FIFOs and devices are refused here, before any read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    message = "Cannot open file \"" + path + "\". It is not a regular file.";
    return false;
  }
  auto tooLarge = [&] {
    message = "The file \"" + path + "\" is too large to open as text (the limit is " +
              std::to_string(kMaxTextFileBytes >> 20) + " MB).";
    return false;
  };
  // The stated size is checked before reading, so a huge file is refused without loading it.
  if (static_cast<unsigned long long>(st.st_size) > kMaxTextFileBytes) {
    ::close(fd);
    return tooLarge();
  }
  bytes.clear();
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A read interrupted by a signal is retried, not reported.
      if (errno == EINTR) continue;
      message = "Cannot read file \"" + path + "\". " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
    if (bytes.size() > kMaxTextFileBytes) {  // it grew while being read
      ::close(fd);
      return tooLarge();
    }
  }
  ::close(fd);
  return true;
}
