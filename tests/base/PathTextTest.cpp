// The parts of a path, by its text: only "/" separates folders.
#include <gtest/gtest.h>

#include "base/PathText.h"

TEST(PathText, PartsOfAPath) {
  struct Case {
    const char* path;
    const char* name;
    const char* folder;
    const char* withoutExtension;
    const char* lowerExtension;
  } cases[] = {
      {"data/run.gra", "run.gra", "data/", "data/run", ".gra"},
      {"/home/a.b/Data.PRN", "Data.PRN", "/home/a.b/", "/home/a.b/Data", ".prn"},
      {"NoName.prn", "NoName.prn", "", "NoName", ".prn"},
      {"v1.2/plot", "plot", "v1.2/", "v1.2/plot", ""},  // the point is in a folder's name
      {"/", "", "/", "/", ""},
      {"run.tar.gz", "run.tar.gz", "", "run.tar", ".gz"},
      {"dir/.hidden", ".hidden", "dir/", "dir/", ".hidden"},
      // A backslash is a character of the name, as a Linux file system has it.
      {"C:\\data\\run.gra", "C:\\data\\run.gra", "", "C:\\data\\run", ".gra"},
      {"old/v1.2\\plot", "v1.2\\plot", "old/", "old/v1", ".2\\plot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileNamePart(c.path), c.name);
    EXPECT_EQ(FolderPart(c.path), c.folder);
    EXPECT_EQ(WithoutExtension(c.path), c.withoutExtension);
    EXPECT_EQ(LowerExtension(c.path), c.lowerExtension);
  }
}
