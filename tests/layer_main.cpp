// Test runner for the series, graph, operations and files layers: the fixture it is linked
// with is reset to a fresh state before every test.
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"

namespace {
class FreshState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetTestState(); }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
  return RUN_ALL_TESTS();
}
