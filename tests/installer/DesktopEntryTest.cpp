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
  const std::string type = "application/x-zorbel-graphics", id = "org.zorbel.Graphics.desktop";
  const std::pair<std::string, std::string> cases[] = {
      {"", "[Default Applications]\napplication/x-zorbel-graphics=org.zorbel.Graphics.desktop;\n"},
      {"[Added Associations]\ntext/plain=a.desktop;\n",
       "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\n"
       "application/x-zorbel-graphics=org.zorbel.Graphics.desktop;\n"},
      {"[Default Applications]\ntext/plain=a.desktop;\n[Added Associations]\nimage/png=b.desktop;\n",
       "[Default Applications]\napplication/x-zorbel-graphics=org.zorbel.Graphics.desktop;\ntext/plain=a.desktop;\n"
       "[Added Associations]\nimage/png=b.desktop;\n"},
      {"[Default Applications]\r\napplication/x-zorbel-graphics=old.desktop;\r\ntext/plain=a.desktop;\r\n",
       "[Default Applications]\napplication/x-zorbel-graphics=org.zorbel.Graphics.desktop;\n"
       "text/plain=a.desktop;\n"},
  };
  for (const auto& [before, after] : cases) EXPECT_EQ(WithDefaultApplication(before, type, id), after) << before;
}

// Removing the installation takes its default line back out; a section it leaves empty goes
// too, and a default the user has since chosen stays.
TEST(DesktopEntryTest, DefaultLineIsRemovedAndTheRestKept) {
  const std::string line = "application/x-zorbel-graphics=org.zorbel.Graphics.desktop;";
  const std::pair<std::string, std::string> cases[] = {
      {"[Default Applications]\n" + line + "\n", ""},
      {"[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\n" + line + "\n",
       "[Added Associations]\ntext/plain=a.desktop;\n"},
      {"[Default Applications]\n" + line + "\ntext/plain=a.desktop;\n[Added Associations]\n" + line + "\n",
       "[Default Applications]\ntext/plain=a.desktop;\n[Added Associations]\n" + line + "\n"},
      {"[Default Applications]\napplication/x-zorbel-graphics=other.desktop;\n",
       "[Default Applications]\napplication/x-zorbel-graphics=other.desktop;\n"},
  };
  for (const auto& [before, after] : cases) EXPECT_EQ(WithoutDefaultLine(before, line), after) << before;
}

// A program path that is one plain word stands as it is; any other is quoted and started
// through env, so that GLib finds the program and xdg-utils reads the command's first word.
TEST(DesktopEntryTest, ExecCommandOfAProgramPath) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/a/Zorbel/Zorb32", "/home/a/Zorbel/Zorb32"},
      {"/home/jörg/Zorbel-2.0/Zorb32", "/home/jörg/Zorbel-2.0/Zorb32"},
      {"/home/a/My Zorbel/Zorb32", "env \"/home/a/My Zorbel/Zorb32\""},
      {"/home/a/100%/Zorb32", "env \"/home/a/100%%/Zorb32\""},
      {"/home/a/$x`y`\"z\"\\/Zorb32", "env \"/home/a/\\$x\\`y\\`\\\"z\\\"\\\\/Zorb32\""},
  };
  for (const auto& [path, exec] : cases) EXPECT_EQ(ExecCommand(path), exec) << path;
  EXPECT_EQ(ExecCommand("/a b/install", {"--uninstall", "/a b"}), "env \"/a b/install\" \"--uninstall\" \"/a b\"");
}
