// Text windows (open, Save Text, clipboard, closing) and the About box.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "FileTestUtil.h"
#include "TestSupport.h"
#include "gui/AboutBox.h"
#include "gui/HelpKey.h"
#include "gui/TextWindow.h"

namespace {
// The destructor calls ForceClose, so a window left open is still closed at scope end, also when
// an ASSERT returns early.
struct OpenedTextWindow {
  std::unique_ptr<TextWindow> w = std::make_unique<TextWindow>(nullptr);
  ~OpenedTextWindow() { w->ForceClose(); }
};
}  // namespace

// An unchanged window written with WriteText gives back the file's bytes as they were: CRLF, no
// final line end, mixed line ends with a NUL and bytes that are not UTF-8, and one 3000-byte line.
TEST(OpenedTextWindow, UnchangedFilesAreWrittenBackByteForByte) {
  TempDir dir;
  auto& p = TestPlatform();
  // The length is passed explicitly so that the embedded NUL and everything after it stay in the
  // string.
  const std::string mixed = std::string("one\r\ntwo\nthree\rnul\0here\n\xFF\xFE latin", 33);
  const std::string files[] = {"a\r\nb\r\n", "no final line end", mixed, std::string(3000, 'x') + "\n"};
  int n = 0;
  for (const std::string& bytes : files) {
    SCOPED_TRACE(n);
    // n is raised only in the second name, so in and out share their number on each pass.
    const std::string in = dir.File("in" + std::to_string(n)), out = dir.File("out" + std::to_string(n++));
    WriteAll(in, bytes);
    OpenedTextWindow t;
    ASSERT_TRUE(t.w->Open(in));
    EXPECT_EQ(t.w->windowTitle().toStdString(), in);
    ASSERT_TRUE(t.w->WriteText(out));
    EXPECT_EQ(ReadAll(out), bytes);
  }
  EXPECT_TRUE(p.messages.empty());

  // An edit writes lines in the file's encoding and line end.
  const std::string latin = dir.File("latin.txt");
  // A lone 0xE9 byte is not valid UTF-8; the editor shows it decoded, and after an edit it is
  // written back as that one byte with LF line ends and the final line end.
  WriteAll(latin, "caf\xE9\nbar\n");
  OpenedTextWindow t;
  ASSERT_TRUE(t.w->Open(latin));
  EXPECT_EQ(t.w->Editor()->toPlainText(), QString::fromUtf8("caf\xC3\xA9\nbar"));
  t.w->Editor()->moveCursor(QTextCursor::End);
  t.w->Editor()->insertPlainText("!");
  ASSERT_TRUE(t.w->WriteText(latin));
  EXPECT_EQ(ReadAll(latin), "caf\xE9\nbar!\n");
}

TEST(OpenedTextWindow, SaveTextAsksOnlyForAnotherExistingFile) {
  TempDir dir;
  auto& p = TestPlatform();
  const std::string other = dir.File("other.txt"), mine = dir.File("mine.txt");
  WriteAll(other, "keep");
  OpenedTextWindow t;
  t.w->Editor()->setPlainText("hello\nworld");
  // A new window proposes NoName.txt; No to the question asks again, proposing that name.
  p.saveAnswers = {{true, other, 1}, {true, mine, 1}};
  p.answers = {MsgResult::No};
  t.w->SaveText();
  ASSERT_EQ(p.saveRequests.size(), 2u);
  EXPECT_EQ(p.saveRequests[0].fileName, "NoName.txt");
  EXPECT_EQ(p.saveRequests[0].filter, "Text File|*.txt|Any File|*.*");
  EXPECT_EQ(p.saveRequests[0].defaultExt, "");
  EXPECT_EQ(p.saveRequests[1].fileName, other);
  EXPECT_EQ(p.LastMessage(), "The File  " + other + "  already exists overwrite it?");
  EXPECT_EQ(p.beeps, 1);
  EXPECT_EQ(ReadAll(other), "keep");
  // Text typed in a new window is written with CRLF line ends and a final line end.
  EXPECT_EQ(ReadAll(mine), "hello\r\nworld\r\n");
  EXPECT_EQ(t.w->windowTitle().toStdString(), mine);

  // Saving under its own name again does not ask.
  p.Reset();
  t.w->Editor()->setPlainText("again");
  p.saveAnswers = {{true, mine, 1}};
  t.w->SaveText();
  EXPECT_TRUE(p.messages.empty());
  EXPECT_EQ(ReadAll(mine), "again\r\n");

  // A file that cannot be written is reported; the window keeps its text and the new name.
  const std::string locked = dir.File("locked/x.txt");
  p.saveAnswers = {{true, locked, 1}};
  t.w->SaveText();
  ASSERT_EQ(p.messages.size(), 1u);
  EXPECT_EQ(p.messages[0].type, MsgType::Error);
  EXPECT_NE(p.LastMessage().find(locked), std::string::npos);
  EXPECT_EQ(t.w->Editor()->toPlainText(), "again");
  EXPECT_EQ(t.w->windowTitle().toStdString(), locked);
}

TEST(OpenedTextWindow, FilesThatCannotBeShownGiveAMessage) {
  TempDir dir;
  auto& p = TestPlatform();
  const std::string big = dir.File("big.txt");
  {
    // A sparse file above the limit: nothing is read.
    std::ofstream out(big, std::ios::binary);
    // Seeking to the limit and writing one byte makes the file one byte over the limit without
    // writing the bytes before it.
    out.seekp(static_cast<std::streamoff>(kMaxTextFileBytes));
    out << 'x';
  }
  OpenedTextWindow t;
  t.w->Editor()->setPlainText("kept");
  EXPECT_FALSE(t.w->Open(big));
  EXPECT_EQ(p.LastMessage(), "The file \"" + big + "\" is too large to open as text (the limit is 32 MB).");
  EXPECT_FALSE(t.w->Open(dir.File("missing.txt")));
  EXPECT_FALSE(t.w->Open(dir.Path().string()));
  // The too-large file, the missing file and the directory give one message each.
  EXPECT_EQ(p.messages.size(), 3u);
  EXPECT_EQ(t.w->Editor()->toPlainText(), "kept");
  EXPECT_EQ(t.w->windowTitle(), "NoName.txt");
}

TEST(OpenedTextWindow, ClipboardAndClosing) {
  auto& p = TestPlatform();
  OpenedTextWindow t;
  t.w->Editor()->setPlainText("abc\ndef");
  // Cut with nothing selected changes nothing and leaves an empty clipboard.
  p.clipboard = "old";
  t.w->Cut();
  EXPECT_EQ(p.clipboard, "");
  EXPECT_EQ(t.w->Editor()->toPlainText(), "abc\ndef");
  t.w->Editor()->selectAll();
  t.w->Copy();
  EXPECT_EQ(p.clipboard, "abc\ndef");
  // Paste takes the first 99999 characters, never half a character.
  p.clipboard = std::string(99998, 'x') + "\xF0\x9F\x98\x80" + "tail";
  t.w->Editor()->clear();
  t.w->Paste();
  EXPECT_EQ(t.w->Editor()->toPlainText().size(), 99998);
  p.clipboard = std::string(100005, 'y');
  t.w->Editor()->clear();
  t.w->Paste();
  EXPECT_EQ(t.w->Editor()->toPlainText().size(), 99999);

  // Closing asks; only Yes closes.
  t.w->show();
  // Any answer but Yes keeps the window open, and close() returns false.
  p.answers = {MsgResult::Abort};
  EXPECT_FALSE(t.w->close());
  EXPECT_EQ(p.LastMessage(), "Possible data loss. Continue?");
  p.answers = {MsgResult::Yes};
  EXPECT_TRUE(t.w->close());
}

TEST(AboutBox, NamePictureAndButton) {
  AboutBox about(nullptr);
  EXPECT_EQ(about.windowTitle(), "About Zorbel Graphics");
  EXPECT_EQ(about.size(), QSize(312, 325));
  EXPECT_EQ(HelpTopicOf(&about), HelpTopic::Overview);
  EXPECT_EQ(about.ProductName->text(), "ZORBEL GRAPHICS");
  EXPECT_EQ(about.Version->text(), "(32-bit) Version 2.00");
  EXPECT_EQ(about.picture->geometry(), QRect(108, 114, 95, 96)) << "centred in the client area";
  // The picture the box shows is available on its own at the same size.
  EXPECT_EQ(AboutBox::Picture().size(), QSize(95, 96));
  EXPECT_TRUE(about.windowFlags() & Qt::WindowStaysOnTopHint);
  about.show();
  // OK accepts and hides the box.
  about.OKButton->click();
  EXPECT_FALSE(about.isVisible());
  EXPECT_EQ(about.result(), QDialog::Accepted);
}
