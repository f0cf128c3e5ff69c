// Test runner for the windows and dialogs: one QApplication on the offscreen platform, C locale for
// numbers, a fixed font, and a fresh program state for every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QWidget>
#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "TestSupport.h"

namespace {
Session* formsSession = nullptr;

class FreshState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetTestState(); }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    // No top-level widget may outlive its test.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) ADD_FAILURE() << info.name() << " left a visible window: " << w->metaObject()->className();
  }
};
}  // namespace

// The session the windows under test are handed.
Session& App() { return *formsSession; }

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Files the windows open go on the desktop's list of recent files: the tests' own list.
  char dataHome[] = "/tmp/zgui-data-XXXXXX";
  if (mkdtemp(dataHome)) setenv("XDG_DATA_HOME", dataHome, 1);
  QApplication app(argc, argv);
  Session session;
  formsSession = &session;
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setFont(QFont("Liberation Sans", 9));
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
  const int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(dataHome, ec);
  return rc;
}
