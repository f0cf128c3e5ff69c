/*
 * Implements the desktop platform with Qt widgets. Message boxes map MsgType to an icon and title
 * and the button bits to standard buttons. File dialogs translate the request's pipe-separated
 * filter and 1-based filter index both ways. Help is one HTML document shown in a single text
 * browser that is reused across calls. Every dialog takes the active window as its parent.
 * StderrPlatform prints each box's text, then answers it as NullPlatform does.
 */
#include "qtplatform/QtPlatform.h"
#include "qtplatform/HelpTopicProperty.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTextBrowser>
#include <cstdio>

namespace {
// activeWindow is null when no window of the program is active; the dialog is then a top-level
// window.
QWidget* DialogParent() { return QApplication::activeWindow(); }
}  // namespace

void QtPlatform::Beep() { QApplication::beep(); }

MsgResult QtPlatform::MessageBox(const std::string& text, MsgType type, unsigned buttons) {
  QMessageBox box(DialogParent());
  switch (type) {
    case MsgType::Error:
      box.setIcon(QMessageBox::Critical);
      box.setWindowTitle("Error");
      break;
    case MsgType::Warning:
      box.setIcon(QMessageBox::Warning);
      box.setWindowTitle("Warning");
      break;
    case MsgType::Information:
      box.setIcon(QMessageBox::Information);
      box.setWindowTitle("Information");
      break;
    case MsgType::Confirmation:
      box.setIcon(QMessageBox::Question);
      box.setWindowTitle("Confirm");
      break;
  }
  box.setText(QString::fromStdString(text));
  QMessageBox::StandardButtons set;
  if (buttons & MbYes) set |= QMessageBox::Yes;
  if (buttons & MbNo) set |= QMessageBox::No;
  if (buttons & MbOK) set |= QMessageBox::Ok;
  if (buttons & MbCancel) set |= QMessageBox::Cancel;
  if (buttons & MbAbort) set |= QMessageBox::Abort;
  box.setStandardButtons(set);
  switch (box.exec()) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Abort: return MsgResult::Abort;
    // Any other result, such as a box closed without one of the mapped buttons, counts as No for a
    // Yes/No box without Cancel, and as Cancel otherwise.
    default: return (buttons & MbNo) && !(buttons & MbCancel) ? MsgResult::No : MsgResult::Cancel;
  }
}

QStringList QtPlatform::QtFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  // Pairs description and pattern: "Data File|*.prn|Graph File|*.gra" gives "Data File (*.prn)"
  // and "Graph File (*.gra)"; an unpaired last part is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i] + " (" + parts[i + 1] + ")";
  return out;
}

static FileDialogResult RunFileDialog(const FileDialogRequest& req, bool save) {
  QFileDialog dlg(DialogParent());
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dlg.setOption(QFileDialog::DontConfirmOverwrite, true);  // the program asks its own question
  const QStringList filters = QtPlatform::QtFilters(req.filter);
  dlg.setNameFilters(filters);
  // filterIndex is 1-based; a value out of range leaves Qt's default filter selected.
  if (req.filterIndex >= 1 && req.filterIndex <= filters.size()) dlg.selectNameFilter(filters[req.filterIndex - 1]);
  if (!req.initialDir.empty()) dlg.setDirectory(QString::fromStdString(req.initialDir));
  if (!req.defaultExt.empty()) dlg.setDefaultSuffix(QString::fromStdString(req.defaultExt));
  if (!req.fileName.empty()) {
    QFileInfo fi(QString::fromStdString(req.fileName));
    // A relative name keeps the directory set from initialDir.
    if (fi.isAbsolute()) dlg.setDirectory(fi.absolutePath());
    dlg.selectFile(fi.fileName());
  }
  FileDialogResult r;
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return r;
  r.accepted = true;
  r.path = dlg.selectedFiles().first().toStdString();
  // indexOf gives −1 when the chosen filter is not in the list; that becomes 0 here and is raised
  // to 1.
  r.filterIndex = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
  if (r.filterIndex < 1) r.filterIndex = 1;
  return r;
}

FileDialogResult QtPlatform::OpenDialog(const FileDialogRequest& req) { return RunFileDialog(req, false); }
FileDialogResult QtPlatform::SaveDialog(const FileDialogRequest& req) { return RunFileDialog(req, true); }

std::string QtPlatform::ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

void QtPlatform::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

// Help is one HTML document beside the program with one anchor per topic number.
// The help window is a window of the main window's, so it closes with it and never keeps the
// program running.  Asked for from a modal dialog, it becomes a window of that dialog, which
// is the only way a window can take input while the dialog is up.
void QtPlatform::ShowHelp(HelpTopic topic) {
  // The help file is the executable's own path with ".hlp" appended.
  const QString path = QCoreApplication::applicationFilePath() + ".hlp";
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = mainWindow_;
  if (!help_) {
    help_ = new QTextBrowser(owner);
    help_->setWindowFlag(Qt::Window);
    help_->setAttribute(Qt::WA_DeleteOnClose);
    help_->setAttribute(Qt::WA_QuitOnClose, false);
    help_->setWindowTitle("Zorbel Graphics Help");
    help_->resize(600, 480);
  } else if (help_->parentWidget() != owner) {
    // setParent with Qt::Window resets the position, so the geometry is saved and restored to keep
    // the window where it was.
    const QRect g = help_->geometry();
    help_->setParent(owner, Qt::Window);  // hides it; shown again below
    help_->setGeometry(g);
  }
  if (QFile::exists(path)) {
    help_->setSource(QUrl::fromLocalFile(path));
    // The anchor is the topic's number written in decimal.
    help_->scrollToAnchor(QString::number(static_cast<int>(topic)));
  } else {
    help_->setPlainText("The help file " + path + " was not found.");
  }
  // raise and activateWindow bring an already open help window to the front.
  help_->show();
  help_->raise();
  help_->activateWindow();
}

QWidget* QtPlatform::HelpWindow() const { return help_; }

MsgResult StderrPlatform::MessageBox(const std::string& text, MsgType type, unsigned buttons) {
  std::fprintf(stderr, "Zorb32: %s\n", text.c_str());
  return NullPlatform::MessageBox(text, type, buttons);
}
