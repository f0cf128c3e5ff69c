// Test runner for the layers that keep no state between calls (the fit): a fresh scripted
// platform before every test.
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"

namespace {
class FreshPlatform : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetTestPlatform(); }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshPlatform);
  return RUN_ALL_TESTS();
}
