// The installer's dialog: its controls, and the buttons shown before and after installing.
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "InstallerFixture.h"
#include "installer/InstallForm.h"
#include "qtplatform/ModalDialogs.h"

namespace {
// Returns the control's rectangle in its parent's coordinates, so the checks below compare fixed
// pixel positions inside the dialog or its group box.
QRect Place(const QWidget* w) { return w->geometry(); }

// Notes whether "Cancel" is on screen while each message box is up.
struct WatchingPlatform : ScriptedPlatform {
  // The test sets this to the form's Cancel button before any message box can be asked for,
  // because MessageBox reads it without a check.
  QPushButton* cancel = nullptr;
  // One entry per message box, in the order they were shown: true when Cancel was visible at that
  // moment.
  std::vector<bool> cancelShown;
  // Records Cancel's visibility first, then hands over to ScriptedPlatform so the scripted answers
  // still drive the installer.
  MsgResult MessageBox(const std::string& text, MsgType type, unsigned buttons) override {
    cancelShown.push_back(cancel->isVisible());
    return ScriptedPlatform::MessageBox(text, type, buttons);
  }
};
}  // namespace

TEST_F(InstallerTest, FormShowsTheDialogAndFollowsTheSteps) {
  shell_ = std::make_unique<FreedesktopShell>();
  InstallForm form(*shell_, dist_);
  EXPECT_EQ(form.windowTitle(), "Zorbel Graphics Linux Installation Program.");
  EXPECT_FALSE(form.windowIcon().isNull()) << "the launcher's icon";
  EXPECT_EQ(form.size(), QSize(622, 271));
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0, 128, 0));
  EXPECT_EQ(Place(form.directoryGroup), QRect(8, 32, 609, 97));
  EXPECT_EQ(Place(form.pathEdit), QRect(10, 36, 583, 34));
  EXPECT_EQ(Place(form.installButton), QRect(113, 176, 75, 41));
  EXPECT_EQ(Place(form.okButton), QRect(273, 176, 75, 41));
  EXPECT_EQ(Place(form.cancelButton), QRect(433, 176, 75, 41));
  EXPECT_EQ(form.directoryGroup->title(), "Enter desired Zorbel Graphics directory path.");
  EXPECT_EQ(form.pathEdit->text().toStdString(), home_ + "/Zorbel");
  EXPECT_EQ(Place(form.browseButton), QRect(517, 134, 100, 30));
  EXPECT_TRUE(form.installButton->isDefault()) << "Enter installs";

  // Shown so that isVisible and the focus chain reflect what is on screen; before show every child
  // reports itself hidden.
  form.show();
  // Tab goes in reading order: the field, Browse…, Install, Cancel.
  form.activateWindow();
  form.pathEdit->setFocus();
  std::vector<QWidget*> order;
  // Walks the focus chain from the field and keeps only widgets Tab can reach: visible, enabled
  // and taking tab focus. The hidden OK button is passed over, and the walk stops at the fourth
  // hit.
  for (QWidget* w = form.pathEdit; order.size() < 4; w = w->nextInFocusChain())
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) order.push_back(w);
  EXPECT_EQ(order, (std::vector<QWidget*>{form.pathEdit, form.browseButton, form.installButton, form.cancelButton}));
  EXPECT_TRUE(form.installButton->isVisible());
  EXPECT_TRUE(form.cancelButton->isVisible());
  EXPECT_FALSE(form.okButton->isVisible());

  // No to the "exists" question: the form stays as it was.  "Cancel" is hidden while it is asked.
  fs::create_directories(root_ + "/old");
  form.pathEdit->setText(QString::fromStdString(root_ + "/old"));
  // This platform is installed only around the one InstallClick and the fixture's plat_ is put
  // back at once, so the later steps use the fixture's answers and records.
  WatchingPlatform watching;
  watching.cancel = form.cancelButton;
  watching.answers = {MsgResult::No};
  SetPlatform(&watching);
  form.InstallClick();
  SetPlatform(&plat_);
  // Exactly one message box, the "exists" question, was shown, and Cancel was hidden while it was
  // up.
  EXPECT_EQ(watching.cancelShown, std::vector<bool>{false});
  EXPECT_TRUE(form.installButton->isVisible());
  EXPECT_TRUE(form.cancelButton->isVisible());
  EXPECT_FALSE(form.pathEdit->isReadOnly());

  // Browse… picks the folder; a cancelled dialog leaves the field as it was.
  fs::create_directories(root_ + "/picked");
  // The first dialog is answered with 0, which is not Accepted, so the field must keep the folder
  // typed before.
  plat_.dialogAnswers.push_back([](ModalDialog&) { return 0; });
  form.browseButton->click();
  EXPECT_EQ(form.pathEdit->text().toStdString(), root_ + "/old");
  // The second answer checks the dialog's mode and start folder, then selects the picked folder
  // and accepts.
  plat_.dialogAnswers.push_back([this](ModalDialog& m) {
    auto& dialog = static_cast<QFileDialog&>(QtDialogOf(m));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), root_ + "/old") << "starts at the folder typed";
    dialog.setDirectory(QString::fromStdString(root_));
    dialog.selectFile(QString::fromStdString(root_ + "/picked"));
    return int(QDialog::Accepted);
  });
  form.browseButton->click();
  // Both clicks showed the same dialog, the cancelled one included.
  EXPECT_EQ(plat_.dialogsShown, std::vector<std::string>(2, "browseFolderDialog"));
  EXPECT_EQ(form.pathEdit->text().toStdString(), root_ + "/picked");

  // Enter in the field installs; the installation ends with only "OK", which closes the window.
  form.pathEdit->setText(QString::fromStdString(root_ + "/new"));
  form.pathEdit->setFocus();
  // OK to the "created" notice, then No to the desktop icon and No to the registration, which
  // gives the plain final text checked below.
  plat_.answers = {MsgResult::OK, MsgResult::No, MsgResult::No};
  QTest::keyClick(form.pathEdit, Qt::Key_Return);
  // After installing, OK becomes the default button; this line checks that the Return that started
  // the installation did not also trigger it.
  EXPECT_TRUE(form.isVisible()) << "the same Enter does not press OK as well";
  EXPECT_EQ(form.pathEdit->text(), "Use [Applications Menu][Zorbel Graphics] to run [Zorb32].");
  EXPECT_EQ(form.directoryGroup->title().toStdString(), "Zorbel Graphics is installed in [" + root_ + "/new]");
  EXPECT_TRUE(form.pathEdit->isReadOnly());
  EXPECT_FALSE(form.installButton->isVisible());
  EXPECT_FALSE(form.cancelButton->isVisible());
  EXPECT_TRUE(form.okButton->isVisible());
  EXPECT_FALSE(form.browseButton->isVisible());
  EXPECT_TRUE(form.okButton->isDefault());
  form.okButton->click();
  EXPECT_FALSE(form.isVisible());
}

// Cancelling at once leaves nothing behind: no folder, no entry.
TEST_F(InstallerTest, CancelAtOnceLeavesNothing) {
  shell_ = std::make_unique<FreedesktopShell>();
  // Counts every file and folder under the temporary root before the form exists, so the later
  // count shows whether anything was made.
  const auto before = std::distance(fs::recursive_directory_iterator(root_), fs::recursive_directory_iterator());
  {
    // The inner scope destroys the form before the tree is counted again.
    InstallForm form(*shell_, dist_);
    form.show();
    form.cancelButton->click();
    EXPECT_FALSE(form.isVisible());
  }
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(root_), fs::recursive_directory_iterator()), before);
  EXPECT_FALSE(fs::exists(root_ + "/data"));
  EXPECT_FALSE(fs::exists(home_ + "/Zorbel"));
}

// This runner sets only the offscreen platform; the third setenv argument is 0, so a platform
// already chosen in the environment is kept.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
