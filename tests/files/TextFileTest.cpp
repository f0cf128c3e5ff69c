// Text files as the text windows read and write them: encodings, line ends, write-back.
#include <gtest/gtest.h>

#include "files/TextFile.h"

TEST(TextFile, DecodesUtf8OrLatin1AndEveryLineEnd) {
  struct Case {
    const char* name;
    std::string bytes, text;
    TextEncoding encoding;
    std::string lineEnd;
  } cases[] = {
      {"crlf", "a\r\nb\r\n", "a\nb", TextEncoding::Utf8, "\r\n"},
      {"lf, no final end", "a\nb", "a\nb", TextEncoding::Utf8, "\n"},
      {"lone cr", "a\rb\r", "a\nb", TextEncoding::Utf8, "\r"},
      {"blank lines kept", "a\n\n\n", "a\n\n", TextEncoding::Utf8, "\n"},
      {"utf-8", "gr\xC3\xBC\xC3\x9F\r\n", "gr\xC3\xBC\xC3\x9F", TextEncoding::Utf8, "\r\n"},
      {"latin-1", "gr\xFC\xDF\r\n", "gr\xC3\xBC\xC3\x9F", TextEncoding::Latin1, "\r\n"},
      {"overlong form is latin-1", "\xC0\xAF", "\xC3\x80\xC2\xAF", TextEncoding::Latin1, "\r\n"},
      {"nul bytes stay", std::string("a\0b\n", 4), std::string("a\0b", 3), TextEncoding::Utf8, "\n"},
      {"empty", "", "", TextEncoding::Utf8, "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextFileContent t = DecodeTextFile(c.bytes);
    EXPECT_EQ(t.text, c.text);
    EXPECT_EQ(t.encoding, c.encoding);
    EXPECT_EQ(t.lineEnd, c.lineEnd);
  }
}

TEST(TextFile, EncodesLinesInTheFilesWay) {
  TextEncoding enc = TextEncoding::Latin1;
  EXPECT_EQ(EncodeTextFile("gr\xC3\xBC\xC3\x9F\nx", enc, "\n"), "gr\xFC\xDF\nx\n");
  EXPECT_EQ(enc, TextEncoding::Latin1);
  // A character beyond Latin-1 (the euro sign) keeps the file readable as UTF-8.
  EXPECT_EQ(EncodeTextFile("\xE2\x82\xAC", enc, "\r\n"), "\xE2\x82\xAC\r\n");
  EXPECT_EQ(enc, TextEncoding::Utf8);
  enc = TextEncoding::Utf8;
  EXPECT_EQ(EncodeTextFile("", enc, "\r\n"), "");
  EXPECT_EQ(EncodeTextFile("a\n", enc, "\r\n"), "a\r\n\r\n");
  // Decoding and encoding again gives the bytes of every file that ends its last line.
  for (const std::string& bytes : {std::string("a\r\nb\r\n"), std::string("x\ny\n"), std::string("\xE9t\xE9\n"),
                                   std::string("nul\0byte\r\n", 10)}) {
    TextFileContent t = DecodeTextFile(bytes);
    EXPECT_EQ(EncodeTextFile(t.text, t.encoding, t.lineEnd), bytes);
  }
}
