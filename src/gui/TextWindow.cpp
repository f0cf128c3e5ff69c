#include "gui/TextWindow.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <filesystem>

#include "gui/MainFrame.h"
#include "gui/Printing.h"
#include "base/AtomicFile.h"
#include "base/Platform.h"

TextWindow::TextWindow(MainFrame* mainF) : mainF_(mainF) {
  setObjectName("TextF");
  setWindowTitle("NoName.txt");
  setProperty("HelpContext", 500);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setFrameStyle(0);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setTabChangesFocus(false);
  QFont f("Arial");
  f.setBold(true);
  f.setPixelSize(17);
  Memo1->setFont(f);
  QPalette pal = Memo1->palette();
  pal.setColor(QPalette::Text, Qt::black);
  Memo1->setPalette(pal);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(Memo1);

  auto item = [this](QMenu* m, const char* caption, std::function<void()> fn, QKeySequence key = {}) {
    QAction* a = m->addAction(caption);
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      addAction(a);
    }
    connect(a, &QAction::triggered, this, fn);
  };
  file_ = new QMenu("&File", this);
  item(file_, "&New  Data", [this] { mainF_->NewData1Click(); });
  item(file_, "New  &Text", [this] { mainF_->NewText1Click(); });
  item(file_, "&Open", [m = mainF_] { m->RunAfterMenu([m] { m->Open1Click(); }); }, QKeySequence(Qt::Key_F3));
  item(file_, "&Save Text", [this] { SaveText1Click(); });
  item(file_, "&Close Text", [this] {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
  }, QKeySequence(Qt::ALT | Qt::Key_F3));
  item(file_, "&Print Text", [this] { PrintText1Click(); });
  item(file_, "P&rint Setup...", [this] { mainF_->PrintSetup(); });
  item(file_, "E&xit", [m = mainF_] { m->RunAfterMenu([m] { m->Exit1Click(); }); });
  edit_ = new QMenu("&Edit", this);
  item(edit_, "Cu&t", [this] { Cut1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_X));
  item(edit_, "&Copy", [this] { Copy1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_C));
  item(edit_, "&Paste", [this] { Paste1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_V));
}

TextWindow::~TextWindow() {
  if (mainF_) mainF_->TextWindowDestroyed(this);
}

void TextWindow::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
  if (parentWidget()) parentWidget()->setWindowTitle(windowTitle());
}

bool TextWindow::Open(const std::string& path) {
  std::string bytes, message;
  if (!ReadTextFile(path, bytes, message)) {
    Plat().MessageBox(message, MsgType::Error, MbOK);
    return false;
  }
  loaded_ = DecodeTextFile(bytes);
  loadedBytes_ = std::move(bytes);
  hasLoaded_ = true;
  Memo1->setPlainText(QString::fromUtf8(loaded_.text.data(), static_cast<qsizetype>(loaded_.text.size())));
  SetCaption(path);
  return true;
}

std::vector<std::pair<int, QMenu*>> TextWindow::MergedMenus() const { return {{1, file_}, {2, edit_}}; }

void TextWindow::SaveText1Click() {
  FileDialogRequest req;
  req.filter = "Text File|*.txt|Any File|*.*";
  req.fileName = windowTitle().toStdString();
  for (;;) {
    const FileDialogResult r = Plat().SaveDialog(req);
    if (!r.accepted) return;
    std::error_code ec;
    const bool exists = std::filesystem::exists(r.path, ec);
    if (exists && r.path != windowTitle().toStdString()) {
      Plat().Beep();
      if (Plat().MessageBox("The File  " + r.path + "  already exists overwrite it?", MsgType::Warning,
                            MbYes | MbNo) != MsgResult::Yes) {
        req.fileName = r.path;
        continue;
      }
    }
    if (r.path != windowTitle().toStdString()) SetCaption(r.path);
    WriteText(r.path);
    return;
  }
}

bool TextWindow::WriteText(const std::string& path) {
  const QByteArray utf8 = Memo1->toPlainText().toUtf8();
  const std::string text(utf8.constData(), static_cast<size_t>(utf8.size()));
  std::string bytes;
  TextFileContent written = loaded_;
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
  loaded_ = std::move(written);
  loadedBytes_ = std::move(bytes);
  hasLoaded_ = true;
  return true;
}

std::vector<std::string> TextWindow::Lines() const {
  const QString all = Memo1->toPlainText();
  std::vector<std::string> out;
  if (all.isEmpty()) return out;
  for (const QString& line : all.split(QChar('\n'))) out.push_back(line.toStdString());
  return out;
}

void TextWindow::PrintText1Click() { PrintTextCommand(Lines()); }

void TextWindow::Copy1Click() {
  Plat().SetClipboardText(Memo1->textCursor().selectedText().replace(QChar(0x2029), "\n").toStdString());
}

void TextWindow::Cut1Click() {
  Copy1Click();
  Memo1->textCursor().removeSelectedText();
}

void TextWindow::Paste1Click() {
  QString t = QString::fromStdString(Plat().ClipboardText());
  if (t.size() > static_cast<qsizetype>(MaxClipboardRead)) {
    // The first 99999 characters, never half of a character outside the basic plane.
    qsizetype n = static_cast<qsizetype>(MaxClipboardRead);
    if (t[n - 1].isHighSurrogate()) --n;
    t.truncate(n);
  }
  Memo1->textCursor().insertText(t);
}

void TextWindow::ForceClose() {
  forced_ = true;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
  else close();
}

void TextWindow::closeEvent(QCloseEvent* e) {
  if (forced_ ||
      Plat().MessageBox("Possible data loss. Continue?", MsgType::Warning, MbYes | MbAbort) == MsgResult::Yes)
    e->accept();
  else
    e->ignore();
}
