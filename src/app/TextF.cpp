/*
 * A text window: a plain-text editor whose File and Edit menus the main window merges in. Cut,
 * copy and paste go through the platform clipboard, and Open loads a file. Closing asks before the
 * text is dropped, unless ForceClose started the close. The destructor tells the main window that
 * the window is gone.
 */
#include "app/TextF.h"

#include <QCloseEvent>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/MainF.h"
#include "platform/Platform.h"

TTextF::TTextF(TMDIMainF* mainF) : mainF_(mainF) {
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
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(Memo1);

  // A given key also adds the action to this widget, so its shortcut works while focus is in this
  // window or its children. An entry with no function is shown disabled.
  auto item = [this](QMenu* m, const char* caption, std::function<void()> fn, QKeySequence key = {}) {
    QAction* a = m->addAction(caption);
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      addAction(a);
    }
    if (fn) connect(a, &QAction::triggered, this, fn);
    else a->setEnabled(false);  // comes with later work
  };
  file_ = new QMenu("&File", this);
  item(file_, "&New  Data", [this] { mainF_->NewData1Click(); });
  item(file_, "New  &Text", [this] { mainF_->NewText1Click(); });
  // Open and Exit capture the main window itself and run only after the menu has returned, because
  // either one may close this window.
  item(file_, "&Open", [m = mainF_] { m->RunAfterMenu([m] { m->Open1Click(); }); }, QKeySequence(Qt::Key_F3));
  item(file_, "&Save Text", nullptr);
  item(file_, "&Close Text", [this] {
    // Closes the surrounding MDI subwindow; nothing happens when the widget is not inside one.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
  }, QKeySequence(Qt::ALT | Qt::Key_F3));
  item(file_, "&Print Text", nullptr);
  item(file_, "P&rint Setup...", [this] { mainF_->PrintSetup(); });
  item(file_, "E&xit", [m = mainF_] { m->RunAfterMenu([m] { m->Exit1Click(); }); });
  edit_ = new QMenu("&Edit", this);
  item(edit_, "Cu&t", [this] { Cut1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_X));
  item(edit_, "&Copy", [this] { Copy1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_C));
  item(edit_, "&Paste", [this] { Paste1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_V));
}

TTextF::~TTextF() {
  // mainF_ may be null, and then nothing is told.
  if (mainF_) mainF_->TextWindowDestroyed(this);
}

bool TTextF::Open(const std::string& path) {
  QFile f(QString::fromStdString(path));
  // On failure the platform shows the path and Qt's reason, and the editor keeps its text.
  if (!f.open(QIODevice::ReadOnly)) {
    Plat().MessageBox("Cannot open file \"" + path + "\". " + f.errorString().toStdString(), MsgType::Error, MbOK);
    return false;
  }
  // The bytes are decoded with the local 8-bit encoding. The title is set on this widget and on
  // its frame, which is what displays it.
  Memo1->setPlainText(QString::fromLocal8Bit(f.readAll()));
  setWindowTitle(QString::fromStdString(path));
  if (parentWidget()) parentWidget()->setWindowTitle(windowTitle());
  return true;
}

std::vector<std::pair<int, QMenu*>> TTextF::MergedMenus() const { return {{1, file_}, {2, edit_}}; }

void TTextF::Copy1Click() {
  // selectedText marks line breaks with U+2029, the paragraph separator; these become CR LF before
  // the text goes to the clipboard.
  Plat().SetClipboardText(Memo1->textCursor().selectedText().replace(QChar(0x2029), "\r\n").toStdString());
}

void TTextF::Cut1Click() {
  // The selection is copied before it is removed, so the clipboard holds the text that was cut.
  Copy1Click();
  Memo1->textCursor().removeSelectedText();
}

void TTextF::Paste1Click() {
  std::string t = Plat().ClipboardText();
  // Clipboard text longer than MaxClipboardRead bytes is cut to that length before it is inserted.
  if (t.size() > MaxClipboardRead) t.resize(MaxClipboardRead);
  Memo1->textCursor().insertText(QString::fromStdString(t));
}

void TTextF::ForceClose() {
  // This is set before the close starts, so closeEvent accepts without asking.
  forced_ = true;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
  else close();
}

void TTextF::closeEvent(QCloseEvent* e) {
  // Without forced_, only a Yes to the warning closes the window; Abort keeps it open with its
  // text.
  if (forced_ ||
      Plat().MessageBox("Possible data loss. Continue?", MsgType::Warning, MbYes | MbAbort) == MsgResult::Yes)
    e->accept();
  else
    e->ignore();
}
