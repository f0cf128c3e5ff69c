// Text files as the text windows read and write them.  A file is read as UTF-8 when it is
// valid UTF-8 and as Latin-1 otherwise, and written back the same way; its lines keep the
// line end the file used.  Text the user did not change is written back byte for byte.
#pragma once
#include <cstddef>
#include <string>

enum class TextEncoding { Utf8, Latin1 };

// Files above this size are refused with a message instead of being loaded into an editor
// that would need many times their size in memory and minutes to lay them out.
constexpr size_t kMaxTextFileBytes = 32u << 20;  // 32 MiB

struct TextFileContent {
  std::string text;  // UTF-8; lines separated by '\n', no line end after the last
  TextEncoding encoding = TextEncoding::Utf8;
  std::string lineEnd = "\r\n";  // CR LF, or LF / CR when the file used only those
};

// Decodes the bytes of a file.  CR LF, a lone LF and a lone CR each end a line; one line end
// at the very end of the file ends the last line rather than starting an empty one.
TextFileContent DecodeTextFile(const std::string& bytes);

// The bytes of text (UTF-8, lines separated by '\n'): every line followed by lineEnd, in
// encoding.  Text that Latin-1 cannot hold is written as UTF-8, and encoding says so then.
// Empty text has no lines and gives no bytes.
std::string EncodeTextFile(const std::string& text, TextEncoding& encoding, const std::string& lineEnd);

// Reads a file for a text window: false with a message for the user when it cannot be read
// or is larger than kMaxTextFileBytes.
bool ReadTextFile(const std::string& path, std::string& bytes, std::string& message);
