// Every help topic the program can ask for is an anchor of the help file it installs.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "base/HelpTopic.h"

TEST(HelpTopic, EveryTopicIsAnAnchorOfTheHelpFile) {
  std::ifstream in(ZORBEL_SOURCE_DIR "/data/Zorb32.hlp");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  const std::string help = text.str();
  std::set<int> seen;
  for (HelpTopic t : kAllHelpTopics) {
    const int n = static_cast<int>(t);
    EXPECT_TRUE(seen.insert(n).second) << n << " listed twice";
    EXPECT_NE(help.find("<a name=\"" + std::to_string(n) + "\">"), std::string::npos) << n;
  }
  // And the other way round: every anchor of the file is a topic.
  for (size_t at = help.find("<a name=\""); at != std::string::npos; at = help.find("<a name=\"", at + 1))
    EXPECT_EQ(seen.count(std::stoi(help.substr(at + 9))), 1u) << help.substr(at, 16);
}
