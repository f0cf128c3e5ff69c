// The installer's dialog: its controls, and the buttons shown before and after installing.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "InstallerFixture.h"
#include "installer/InstallForm.h"

namespace {
QRect Place(const QWidget* w) { return w->geometry(); }

// Notes whether "Cancel" is on screen while each message box is up.
struct WatchingPlatform : ScriptedPlatform {
  QPushButton* cancel = nullptr;
  std::vector<bool> cancelShown;
  MsgResult MessageBox(const std::string& text, MsgType type, unsigned buttons) override {
    cancelShown.push_back(cancel->isVisible());
    return ScriptedPlatform::MessageBox(text, type, buttons);
  }
};
}  // namespace

TEST_F(InstallerTest, FormShowsTheDialogAndFollowsTheSteps) {
  shell_ = std::make_unique<FreedesktopShell>();
  InstallForm form(*shell_, dist_);
  EXPECT_EQ(form.windowTitle(), "Zorbel Graphics (32-bit) Windows 95/98 Installation Program.");
  EXPECT_EQ(form.size(), QSize(622, 271));
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0, 128, 0));
  EXPECT_EQ(Place(form.directoryGroup), QRect(8, 32, 609, 97));
  EXPECT_EQ(Place(form.pathEdit), QRect(10, 36, 583, 34));
  EXPECT_EQ(Place(form.installButton), QRect(113, 176, 75, 41));
  EXPECT_EQ(Place(form.okButton), QRect(273, 176, 75, 41));
  EXPECT_EQ(Place(form.cancelButton), QRect(433, 176, 75, 41));
  EXPECT_EQ(form.directoryGroup->title(), "Enter desired Zorbel Graphics directory path.");
  EXPECT_EQ(form.pathEdit->text().toStdString(), home_ + "/Zorbel");
  EXPECT_TRUE(form.okButton->isDefault());

  form.show();
  EXPECT_TRUE(form.installButton->isVisible());
  EXPECT_TRUE(form.cancelButton->isVisible());
  EXPECT_FALSE(form.okButton->isVisible());

  // No to the "exists" question: the form stays as it was.  "Cancel" is hidden while it is asked.
  fs::create_directories(root_ + "/old");
  form.pathEdit->setText(QString::fromStdString(root_ + "/old"));
  WatchingPlatform watching;
  watching.cancel = form.cancelButton;
  watching.answers = {MsgResult::No};
  SetPlatform(&watching);
  form.InstallClick();
  SetPlatform(&plat_);
  EXPECT_EQ(watching.cancelShown, std::vector<bool>{false});
  EXPECT_TRUE(form.installButton->isVisible());
  EXPECT_TRUE(form.cancelButton->isVisible());
  EXPECT_FALSE(form.pathEdit->isReadOnly());

  // A full install ends with only "OK", which closes the window.
  form.pathEdit->setText(QString::fromStdString(root_ + "/new"));
  plat_.answers = {MsgResult::OK, MsgResult::No, MsgResult::No};
  form.InstallClick();
  EXPECT_EQ(form.pathEdit->text(), "Use [Start Menu][Zorbel Graphics] to run [Zorb32.exe].");
  EXPECT_EQ(form.directoryGroup->title().toStdString(), "Zorbel Graphics is installed in [" + root_ + "/new]");
  EXPECT_TRUE(form.pathEdit->isReadOnly());
  EXPECT_FALSE(form.installButton->isVisible());
  EXPECT_FALSE(form.cancelButton->isVisible());
  EXPECT_TRUE(form.okButton->isVisible());
  form.okButton->click();
  EXPECT_FALSE(form.isVisible());
}

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
