// Every sample graph of the distribution opens in the program without a message and draws.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(SamplesTest, EveryGraphOpensSilentlyAndExports) {
  const fs::path out = fs::temp_directory_path() / ("zorbel-samples-" + std::to_string(::getpid()) + ".png");
  int graphs = 0;
  for (const auto& e : fs::directory_iterator(SAMPLES_DIR)) {
    if (e.path().extension() != ".gra") continue;
    ++graphs;
    SCOPED_TRACE(e.path().string());
    fs::remove(out);
    // Messages of the program go to standard error in a batch run.
    const std::string cmd = std::string("'") + ZORB32_PATH + "' --export '" + out.string() + "' '" + e.path().string() +
                            "' 2>&1 >/dev/null | grep -v XDG_RUNTIME_DIR";
    std::string messages;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) messages.append(buf, n);
    pclose(p);
    EXPECT_EQ(messages, "");
    EXPECT_TRUE(fs::exists(out) && fs::file_size(out) > 1000);
  }
  EXPECT_EQ(graphs, 5);
  fs::remove(out);
}
