// Names of the menu entries and the default-application list of the desktop shell.
#include <gtest/gtest.h>

#include "installer/FreedesktopShell.h"

TEST(DesktopEntryTest, LinkFileNameDropsTheExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/a/Zorbel/readme.txt", "readme.desktop"},
      {"/home/a/Zorbel/Zorb32", "Zorb32.desktop"},
      {"/home/a/my.dir/install", "install.desktop"},
      {"/x/a.b.c", "a.b.desktop"},
      {"/x/.hidden", ".hidden.desktop"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(LinkFileName(path), name) << path;
}

TEST(DesktopEntryTest, DefaultApplicationIsSetAndTheRestKept) {
  const std::string type = "application/x-zorbel-graphics", id = "zorbel-graphics-Zorb32.desktop";
  const std::pair<std::string, std::string> cases[] = {
      {"", "[Default Applications]\napplication/x-zorbel-graphics=zorbel-graphics-Zorb32.desktop;\n"},
      {"[Added Associations]\ntext/plain=a.desktop;\n",
       "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\n"
       "application/x-zorbel-graphics=zorbel-graphics-Zorb32.desktop;\n"},
      {"[Default Applications]\ntext/plain=a.desktop;\n[Added Associations]\nimage/png=b.desktop;\n",
       "[Default Applications]\napplication/x-zorbel-graphics=zorbel-graphics-Zorb32.desktop;\ntext/plain=a.desktop;\n"
       "[Added Associations]\nimage/png=b.desktop;\n"},
      {"[Default Applications]\r\napplication/x-zorbel-graphics=old.desktop;\r\ntext/plain=a.desktop;\r\n",
       "[Default Applications]\napplication/x-zorbel-graphics=zorbel-graphics-Zorb32.desktop;\n"
       "text/plain=a.desktop;\n"},
  };
  for (const auto& [before, after] : cases) EXPECT_EQ(WithDefaultApplication(before, type, id), after) << before;
}
