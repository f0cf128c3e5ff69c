/*
 * A plain-text editor window that reads a file, keeps both its raw bytes and its decoded form, and
 * writes back through an atomic file write. While the text is unchanged, saving writes the
 * original bytes; otherwise it re-encodes with the loaded encoding and line ending. Clipboard work
 * goes through the platform layer, and closing asks first unless forced.
 */
#include "gui/TextWindow.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <filesystem>

#include "base/AtomicFile.h"
#include "base/Platform.h"
#include "gui/ChildHost.h"
#include "qtplatform/HelpTopicProperty.h"

TextWindow::TextWindow(ChildHost* host) : host_(host) {
  setObjectName("TextF");
  setWindowTitle("NoName.txt");
  SetHelpTopic(this, HelpTopic::Files);
  editor_ = new QPlainTextEdit(this);
  editor_->setObjectName("editor");
  editor_->setFrameStyle(0);
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  editor_->setTabChangesFocus(false);
  QFont f("Arial");
  f.setBold(true);
  f.setPixelSize(17);
  editor_->setFont(f);
  QPalette pal = editor_->palette();
  pal.setColor(QPalette::Text, Qt::black);
  editor_->setPalette(pal);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(editor_);
}

// Lets the host drop this window; with no host nobody is told.
TextWindow::~TextWindow() {
  if (host_) host_->ChildDestroyed(this);
}

void TextWindow::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
  // Inside an MDI subwindow, the frame's title shows the caption too.
  if (parentWidget()) parentWidget()->setWindowTitle(windowTitle());
}

bool TextWindow::Open(const std::string& path) {
  std::string bytes, message;
  if (!ReadTextFile(path, bytes, message)) {
    Plat().MessageBox(message, MsgType::Error, MbOK);
    return false;
  }
  // The decoded text and the raw bytes are both kept, so WriteText can write the very same bytes
  // back while the text is unchanged.
  loaded_ = DecodeTextFile(bytes);
  loadedBytes_ = std::move(bytes);
  hasLoaded_ = true;
  editor_->setPlainText(QString::fromUtf8(loaded_.text.data(), static_cast<qsizetype>(loaded_.text.size())));
  SetCaption(path);
  return true;
}

std::string TextWindow::SaveText(const std::string& initialDir) {
  FileDialogRequest req;
  req.filter = "Text File|*.txt|Any File|*.*";
  req.initialDir = initialDir;
  req.fileName = windowTitle().toStdString();
  for (;;) {
    const FileDialogResult r = Plat().SaveDialog(req);
    if (!r.accepted) return std::string();
    std::error_code ec;
    const bool exists = std::filesystem::exists(r.path, ec);
    // Only another existing file is asked about; saving over the file the window already shows
    // goes ahead without a question.
    if (exists && r.path != windowTitle().toStdString()) {
      Plat().Beep();
      if (Plat().MessageBox("The File  " + r.path + "  already exists overwrite it?", MsgType::Warning, MbYes | MbNo) !=
          MsgResult::Yes) {
        // Answering No reopens the dialog with the chosen path filled in.
        req.fileName = r.path;
        continue;
      }
    }
    if (r.path != windowTitle().toStdString()) SetCaption(r.path);
    return WriteText(r.path) ? r.path : std::string();
  }
}

bool TextWindow::WriteText(const std::string& path) {
  const QByteArray utf8 = editor_->toPlainText().toUtf8();
  const std::string text(utf8.constData(), static_cast<size_t>(utf8.size()));
  std::string bytes;
  TextFileContent written = loaded_;
  // A text never read or written is always re-encoded, with the encoding and line ending of a
  // default TextFileContent.
  if (hasLoaded_ && text == loaded_.text) {
    bytes = loadedBytes_;  // unchanged: the file's own bytes
  } else {
    bytes = EncodeTextFile(text, written.encoding, written.lineEnd);
    written.text = text;
  }
  std::string why;
  if (!WriteFileAtomically(path, bytes, why)) {
    Plat().MessageBox("Cannot write file \"" + path + "\". " + why, MsgType::Error, MbOK);
    return false;
  }
  // The record moves to the new content only after the write succeeds, so after a failure it still
  // matches the file on disk.
  loaded_ = std::move(written);
  loadedBytes_ = std::move(bytes);
  hasLoaded_ = true;
  return true;
}

std::vector<std::string> TextWindow::Lines() const {
  const QString all = editor_->toPlainText();
  std::vector<std::string> out;
  // An empty editor gives no lines rather than one empty line; "a\nb\n" gives "a", "b" and "".
  if (all.isEmpty()) return out;
  for (const QString& line : all.split(QChar('\n'))) out.push_back(line.toStdString());
  return out;
}

void TextWindow::CloseText() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

void TextWindow::Copy() {
  // QTextCursor marks line breaks in a selection as U+2029; they are turned back into newlines
  // here.
  Plat().SetClipboardText(editor_->textCursor().selectedText().replace(QChar(0x2029), "\n").toStdString());
}

void TextWindow::Cut() {
  Copy();
  editor_->textCursor().removeSelectedText();
}

void TextWindow::Paste() {
  QString t = QString::fromStdString(Plat().ClipboardText());
  if (t.size() > static_cast<qsizetype>(MaxClipboardRead)) {
    // The first 99999 characters, never half of a character outside the basic plane.
    qsizetype n = static_cast<qsizetype>(MaxClipboardRead);
    // When the last kept unit is a high surrogate, its low half lies past the cut, so both are
    // dropped and n-1 units remain.
    if (t[n - 1].isHighSurrogate()) --n;
    t.truncate(n);
  }
  editor_->textCursor().insertText(t);
}

void TextWindow::ForceClose() {
  // The flag makes closeEvent accept without asking.
  forced_ = true;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

void TextWindow::closeEvent(QCloseEvent* e) {
  if (forced_ ||
      Plat().MessageBox("Possible data loss. Continue?", MsgType::Warning, MbYes | MbAbort) == MsgResult::Yes)
    e->accept();
  else
    e->ignore();
}
