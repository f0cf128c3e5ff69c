// Test runner for the core: the session the tests share, reset to a fresh state before every
// test.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {
Session* session = nullptr;

class FreshState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetTestState(); }
};
}  // namespace

Session& App() { return *session; }

int main(int argc, char** argv) {
  Session s;
  session = &s;
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
  return RUN_ALL_TESTS();
}
